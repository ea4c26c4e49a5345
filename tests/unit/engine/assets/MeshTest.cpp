/*
 * Builds small meshes in memory and checks that vertices, triangle lists and per-vertex attributes
 * stay consistent with each other. Vertices have to be set first, because the other setters are
 * checked against their count. A rejected change must throw and leave the earlier data in place.
 */
#include "engine/assets/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Errors.h"

namespace {

using Engine::Mesh;

// Four vertices and two sub-meshes of one triangle each. The last vertex has z = -3, so the bounds
// have depth and a mistake in z would show.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, -3}});
    mesh->SetTriangles({0, 1, 2});
    mesh->SetTriangles({0, 2, 3}, 1);
    return mesh;
}

TEST(MeshTest, BuiltMeshesKeepSubMeshesInOrderAndBoundsFollowTheVertices) {
    auto mesh = Quad();
    EXPECT_EQ(mesh->GetSubMeshCount(), 2);
    // Without an argument the triangles of the sub-meshes are joined in order, 0 before 1; with
    // one, only that sub-mesh is returned.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
    EXPECT_EQ(mesh->GetBoundsMin(), glm::vec3(0, 0, -3));
    EXPECT_EQ(mesh->GetBoundsMax(), glm::vec3(1, 2, 0));

    mesh->SetUVs(0, std::vector<glm::vec2>(4, glm::vec2(0.5f)));
    mesh->SetUVs(1, std::vector<glm::vec2>(4, glm::vec2(0.25f)));
    mesh->SetTangents(std::vector<glm::vec4>(4, glm::vec4(1, 0, 0, -1)));
    // Moving vertices keeps attributes that still fit and drops those that do not.
    mesh->SetVertices({{5, 5, 5}, {6, 5, 5}, {6, 7, 5}, {5, 7, 9}});
    EXPECT_EQ(mesh->GetBoundsMax(), glm::vec3(6, 7, 9));
    EXPECT_EQ(mesh->GetUV2().size(), 4u);
    // Clear has to come before the smaller vertex list: the second triangle uses index 3, which
    // three vertices would strand, and SetVertices would throw.
    mesh->Clear();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh->GetUV().empty());
    EXPECT_TRUE(mesh->GetTangents().empty());
    EXPECT_EQ(mesh->GetSubMeshCount(), 0);
    EXPECT_EQ(mesh->GetBoundsMax(), glm::vec3(1, 1, 0));
}

TEST(MeshTest, SettersRejectWhatDoesNotFitTheVerticesAndLeaveTheMeshAsItWas) {
    // Each change runs on a new quad, whose valid indices are 0 to 3. Index 4 is thus the first
    // one out of range, and cutting the list to two vertices strands indices 2 and 3.
    const std::pair<std::string, std::function<void(Mesh&)>> cases[] = {
        {"triangles not in threes",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         }},
        {"index past the vertices",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 4});
         }},
        {"negative sub-mesh",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2}, -1);
         }},
        {"fewer normals",
         [](Mesh& m) {
             m.SetNormals({{0, 0, 1}});
         }},
        {"more tangents", [](Mesh& m) { m.SetTangents(std::vector<glm::vec4>(5)); }},
        {"uv channel 2", [](Mesh& m) { m.SetUVs(2, std::vector<glm::vec2>(4)); }},
        {"vertices that strand indices",
         [](Mesh& m) {
             m.SetVertices({{0, 0, 0}, {1, 0, 0}});
         }},
    };
    for (const auto& [what, change] : cases) {
        auto mesh = Quad();
        EXPECT_THROW(change(*mesh), Engine::ArgumentError) << what;
        EXPECT_EQ(mesh->GetVertices().size(), 4u) << what;
        EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3})) << what;
        EXPECT_TRUE(mesh->GetNormals().empty()) << what;
    }
    // The quad has sub-meshes 0 and 1, so 2 is the first number that reading must refuse.
    EXPECT_THROW((void)Quad()->GetTriangles(2), Engine::ArgumentError);
}

}  // namespace
