/*
 * Takes a mesh from its own space to blended pixels. Vertices are transformed to clip space,
 * triangles go to RasterizeTriangle, and a sink called per covered pixel does the depth test,
 * texturing and blending. Sub-meshes are drawn in order with no sorting, so blended surfaces
 * depend on draw order.
 */
#include "engine/render/MeshDrawer.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureSampler.h"

namespace Engine {

namespace {

glm::vec4 ColorOf(const Material* material, const MaterialPropertyBlock& block) {
    // The block comes first so one renderer can be tinted without touching a shared material.
    if (block.HasVector("_Color")) return block.GetVector("_Color");
    if (material && material->HasProperty("_Color")) return material->GetColor("_Color");
    return glm::vec4(1.0f);
}

}  // namespace

void DrawMesh(FrameBuffer& target, const Camera& camera, const MeshRenderer& renderer, const Mesh& mesh) {
    const glm::mat4 toWorld = renderer.GetTransform()->GetLocalToWorldMatrix();
    // Kept apart from toClip because depth is measured in view space, before projection.
    const glm::mat4 toView = camera.GetWorldToCameraMatrix() * toWorld;
    const glm::mat4 toClip = camera.GetProjectionMatrix() * toView;
    // A mirroring transform turns every triangle over: swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    const float limit = camera.CullDistanceOf(renderer.GetSceneObject()->GetLayer());
    const auto& materials = renderer.GetSharedMaterials();
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    const std::vector<glm::vec3>& vertices = mesh.GetVertices();
    const std::vector<glm::vec2>& uv = mesh.GetUV();

    for (int subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh) {
        // With 2 materials, sub-mesh 3 uses index 1.
        const Material* material =
            materials.empty() ? nullptr : materials[std::min<size_t>(subMesh, materials.size() - 1)].get();
        const glm::vec4 color = ColorOf(material, block);
        const TextureSampler sampler = TextureSampler::Of(
            material ? material->GetTexture("_MainTex").get() : nullptr, TextureSampler::Wrap::Repeat);
        const FragmentSink sink = [&](int x, int y, const Varyings& at) {
            // Equal depth passes, so a later surface at the same distance draws over an earlier
            // one. GetDepth does no bounds check and relies on the rasterizer staying inside the
            // target.
            if (at.depth > limit || at.depth > target.GetDepth(x, y)) return;
            const glm::vec4 texel = sampler.Sample(at.uv) * color;
            // Returning before SetDepth lets surfaces behind a fully transparent texel still show.
            if (texel.a <= 0.0f) return;
            target.Blend(x, y, texel);
            target.SetDepth(x, y, at.depth);
        };
        const std::vector<uint32_t>& indices = mesh.GetTriangles(subMesh);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            ClipVertex corners[3];
            for (int k = 0; k < 3; ++k) {
                // For k = 0, 1, 2 a mirrored mesh reads corners 0, 2, 1, which restores the
                // winding that back-face culling tests.
                const uint32_t index = indices[i + (mirrored && k > 0 ? 3 - k : k)];
                const glm::vec4 p(vertices[index], 1.0f);
                corners[k].clip = toClip * p;
                // The camera looks along negative z in view space, so negating gives a positive
                // distance in front.
                corners[k].varyings.depth = -(toView * p).z;
                if (index < uv.size()) corners[k].varyings.uv = uv[index];
            }
            RasterizeTriangle(corners, target.GetWidth(), target.GetHeight(), FaceCulling::Back, sink);
        }
    }
}

}  // namespace Engine
