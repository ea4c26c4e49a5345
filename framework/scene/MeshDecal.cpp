/*
 * Cuts a decal out of another mesh: source triangles are moved into the decal's space, clipped to
 * the box from -1 to 1 on each axis and made into a mesh on the decal's own object. Recalculate
 * does the cutting and ends in RefreshMesh, which uploads the attribute lists. A serialized decal
 * keeps those lists, so OnEnable can upload them without cutting again; any other decal drops them
 * after the upload and cuts anew whenever it is enabled.
 */
#include "framework/scene/MeshDecal.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldPose.h"
#include "framework/scene/DecalTriangle.h"

namespace TesselFramework {

namespace {

using Decal::Triangle;
using Decal::Vertex;

// Cut order: left, up, right, down, back, forward.
constexpr std::array<glm::vec3, 6> kFaces{glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),  glm::vec3(1, 0, 0),
                                          glm::vec3(0, -1, 0), glm::vec3(0, 0, -1), glm::vec3(0, 0, 1)};

// A triangle with all corners beyond the same face cannot reach the box: x values of 1.2, 1.5 and
// 3 are all past the right face. Corners beyond different faces prove nothing, so such triangles
// go on to the clipping.
bool OutsideOneFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    for (const glm::vec3& n : kFaces)
        if (glm::dot(a, n) > 1 && glm::dot(b, n) > 1 && glm::dot(c, n) > 1) return true;
    return false;
}

void ClipToBox(const Triangle& triangle, std::vector<Triangle>& kept) {
    std::vector<Triangle> queue{triangle}, next;
    for (const glm::vec3& n : kFaces) {
        // After the swap `next` holds the pieces that went into the previous cut, so it is emptied
        // first. What one face leaves over is the input for the following face.
        next.clear();
        for (const Triangle& t : queue) Triangle::Slice(t, n, next);
        queue.swap(next);
    }
    kept.insert(kept.end(), queue.begin(), queue.end());
}

// A source may lack normals, tangents or UVs; a missing entry reads as zero instead of running
// past the list.
template <class V>
V At(const std::vector<V>& list, uint32_t i) {
    return i < list.size() ? list[i] : V(0.0f);
}

}  // namespace

// The lists are copied so that a serialized copy can build its mesh without cutting.
// meshIsRefreshed is not carried over, as the copy has yet to do that.
std::unique_ptr<Engine::Component> MeshDecal::Clone() const {
    auto copy = std::make_unique<MeshDecal>();
    copy->m_copies.Add(*this, targetMesh, copy->targetMesh);
    copy->m_Material = m_Material;
    copy->offset = offset;
    copy->removeBackfaces = removeBackfaces;
    copy->serialized = serialized;
    copy->hideComponents = hideComponents;
    copy->vertices = vertices;
    copy->normals = normals;
    copy->tangents = tangents;
    copy->uvs = uvs;
    copy->originalUVs = originalUVs;
    copy->triangles = triangles;
    return copy;
}

void MeshDecal::Awake() {
    m_copies.Resolve(*this);
}

void MeshDecal::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Transform>("targetMesh",
                                           [this](Engine::Transform* target) { targetMesh = target; });
    if (auto material = fields.GetAsset<Engine::Material>("material")) m_Material = std::move(material);
    offset = fields.Get("offset", offset);
    removeBackfaces = fields.Get("removeBackfaces", removeBackfaces);
    serialized = fields.Get("serialized", serialized);
    hideComponents = fields.Get("hideComponents", hideComponents);
}

void MeshDecal::OnEnable() {
    if (!serialized)
        Recalculate();
    else if (!meshIsRefreshed)
        RefreshMesh();
}

// An explicit target wins over the parent; a root object without a target has no source and gets
// null.
Engine::Transform* MeshDecal::GetSourceTransform() const {
    if (Engine::Transform* target = targetMesh.Get()) return target;
    Engine::SceneObject* parent = GetSceneObject()->GetParent();
    return parent ? parent->GetTransform() : nullptr;
}

std::shared_ptr<Engine::Mesh> MeshDecal::GetSourceMesh() const {
    Engine::Transform* source = GetSourceTransform();
    if (!source) return nullptr;
    auto* filter = source->GetSceneObject()->GetComponent<Engine::MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

Engine::MeshFilter* MeshDecal::GetMeshFilter() {
    if (!m_meshFilter) m_meshFilter = GetSceneObject()->GetOrAddComponent<Engine::MeshFilter>();
    return m_meshFilter.Get();
}

Engine::MeshRenderer* MeshDecal::GetMeshRenderer() {
    if (!m_meshRenderer) m_meshRenderer = GetSceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
    return m_meshRenderer.Get();
}

std::shared_ptr<Engine::Mesh> MeshDecal::GetMesh() {
    return GetMeshFilter()->mesh;
}

void MeshDecal::SetMesh(std::shared_ptr<Engine::Mesh> mesh) {
    GetMeshFilter()->mesh = std::move(mesh);
}

void MeshDecal::SetMaterial(std::shared_ptr<Engine::Material> material) {
    m_Material = std::move(material);
    GetMeshRenderer()->SetSharedMaterial(m_Material);
}

void MeshDecal::Recalculate() {
    const std::shared_ptr<Engine::Mesh> source = GetSourceMesh();
    // Without a source the old lists and mesh stay as they are. A mesh found here also means that
    // GetSourceTransform is not null, which the next line relies on.
    if (!source) return;
    const Engine::Transform& from = *GetSourceTransform();
    const Engine::Transform& to = *GetTransform();
    // The right-hand matrix acts first: source to world, then world to decal.
    const glm::mat4 toDecal = glm::inverse(to.GetLocalToWorldMatrix()) * from.GetLocalToWorldMatrix();
    // Directions get the rotation alone, so position and scale do not change their length.
    const glm::quat turnToDecal = glm::inverse(Engine::GetWorldRotation(to)) * Engine::GetWorldRotation(from);

    const auto& positions = source->GetVertices();
    const auto& sourceNormals = source->GetNormals();
    const auto& sourceTangents = source->GetTangents();
    const auto& sourceUVs = source->GetUV();
    const std::vector<uint32_t> indices = source->GetTriangles();

    std::vector<Triangle> kept;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::array<Vertex, 3> corner;
        for (size_t k = 0; k < 3; ++k)
            corner[k].position = glm::vec3(toDecal * glm::vec4(positions[indices[i + k]], 1.0f));
        if (OutsideOneFace(corner[0].position, corner[1].position, corner[2].position)) continue;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = indices[i + k];
            corner[k].normal = turnToDecal * At(sourceNormals, index);
            corner[k].tangent = glm::vec4(turnToDecal * glm::vec3(At(sourceTangents, index)), 0.0f);
            corner[k].uv = At(sourceUVs, index);
        }
        // Corner normals of (0, 0, 1) sum to z = 3 and the triangle is dropped; (0, 0, -1) gives
        // -3 and it is kept. A source without normals sums to 0 and loses nothing here.
        if (removeBackfaces && (corner[0].normal + corner[1].normal + corner[2].normal).z > 0) continue;
        const Triangle triangle{corner[0], corner[1], corner[2]};
        if (Decal::IsInsideUnitCube(triangle.A.position) && Decal::IsInsideUnitCube(triangle.B.position) &&
            Decal::IsInsideUnitCube(triangle.C.position))
            kept.push_back(triangle);
        else
            ClipToBox(triangle, kept);
    }

    vertices.clear();
    normals.clear();
    tangents.clear();
    originalUVs.clear();
    triangles.clear();
    // Corners are not shared: each kept triangle adds three vertices of its own, so the indices
    // simply count up from 0.
    for (const Triangle& t : kept) {
        for (const Vertex* v : {&t.A, &t.B, &t.C}) {
            triangles.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v->position);
            normals.push_back(v->normal);
            tangents.push_back(v->tangent);
            originalUVs.push_back(v->uv);
        }
    }
    uvs.clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Maps the box's -1 to 1 onto 0 to 1 in the texture: x = -0.5 gives 0.25. It comes before
        // the offset, which would otherwise shift the picture.
        uvs.emplace_back(vertices[i].x * 0.5f + 0.5f, vertices[i].y * 0.5f + 0.5f);
        vertices[i] += offset * normals[i];
    }
    RefreshMesh();
}

void MeshDecal::RefreshMesh() {
    Engine::MeshRenderer* renderer = GetMeshRenderer();
    // With nothing to show, the mesh on the filter is left as it was and only its renderer is
    // switched off.
    if (vertices.empty() || triangles.empty()) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetEnabled(true);
    const std::shared_ptr<Engine::Mesh> source = GetSourceMesh();
    const std::string name = (source ? source->GetName() : std::string()) + "_" + GetSceneObject()->GetName();
    std::shared_ptr<Engine::Mesh> mesh = GetMesh();
    // The name ties a mesh to this source and object. A mesh with another name is left untouched
    // and replaced on the filter; a matching one is refilled in place.
    if (!mesh || mesh->GetName() != name) {
        mesh = std::make_shared<Engine::Mesh>(name);
        SetMesh(mesh);
    }
    // A decal's attribute lists always fit, so the mesh never rejects them.
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(triangles);
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, originalUVs);
    renderer->SetSharedMaterial(m_Material);
    if (serialized) {
        meshIsRefreshed = true;
        return;
    }
    vertices.clear();
    normals.clear();
    tangents.clear();
    originalUVs.clear();
    triangles.clear();
    meshIsRefreshed = false;
}

}  // namespace TesselFramework
