#pragma once

namespace Engine {

class Camera;
class FrameBuffer;
class Mesh;
class MeshRenderer;

// Draws a mesh renderer's mesh as seen by `camera`, unlit: each sub-mesh with
// its material (the last one for sub-meshes past the materials), colour
// "_Color" (white when unset; the renderer's property block wins) times
// "_MainTex" at the vertex uv, nearest texel, repeating. Triangles are
// depth-tested and write depth where they show (alpha above 0), blend with
// straight alpha, and are culled when they face away (front faces run
// clockwise as the camera sees them; a mirroring transform flips that).
// Pixels beyond the layer's cull distance are not drawn.
void DrawMesh(FrameBuffer& target, const Camera& camera, const MeshRenderer& renderer, const Mesh& mesh);

}  // namespace Engine
