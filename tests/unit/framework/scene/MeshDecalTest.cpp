/*
 * Checks how a decal is cut out of a surface mesh, from slicing single triangles up to whole
 * components. Recalculate takes the mesh of the parent object, brings its triangles into the
 * decal's own space, drops or clips them against a box reaching from -1 to 1, and builds a
 * separate mesh from what remains. That mesh carries box coordinates in the first uv set and the
 * surface's own in the second. The built geometry can also be stored in the component, so that a
 * copy without a parent can restore it.
 */
#include "framework/scene/MeshDecal.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/scene/DecalTriangle.h"
#include "unit/engine/EngineFixture.h"

namespace {

using TesselFramework::MeshDecal;
using TesselFramework::Decal::Triangle;
using TesselFramework::Decal::Vertex;

// The tangent sign is -1 here so that original corners can be told from corners made by a cut,
// whose sign is 0.
Vertex At(float x, float y, float z) {
    Vertex v;
    v.position = {x, y, z};
    v.tangent = {1, 0, 0, -1};
    return v;
}

// Works for triangles in the xy plane. The sign gives the winding, negative for clockwise seen
// from +z, so a piece that came out flipped changes the sum even if its size is right.
float SignedArea(const Triangle& t) {
    const glm::vec3 c = glm::cross(t.B.position - t.A.position, t.C.position - t.A.position);
    return 0.5f * c.z;
}

float SignedArea(const std::vector<Triangle>& list) {
    float sum = 0;
    for (const Triangle& t : list) sum += SignedArea(t);
    return sum;
}

TEST(DecalTriangleTest, SlicingAgainstAFaceKeepsTheInnerPartWithItsWinding) {
    // Against the face x = 1. One corner inside: the piece inside is a
    // quarter of the area; one corner outside: three quarters. Each shape
    // is given in all three corner orders.
    const Vertex in = At(0, 0, 0), outHigh = At(2, 0.5f, 0), outLow = At(2, -0.5f, 0);
    // These shapes have an area of 1 and are cut halfway along their length of 2. The tip beyond
    // or before the cut is a half-size copy with a quarter of the area, which leaves 0.75 for the
    // other part. That part has four corners and so comes out as two triangles.
    const Vertex edgeIn = At(0, 0.5f, 0), edgeInLow = At(0, -0.5f, 0), tip = At(2, 0, 0);
    struct Case {
        std::string what;
        Triangle triangle;
        size_t pieces;
        float area;
    };
    const Case cases[] = {
        {"only A inside", {in, outHigh, outLow}, 1, -0.25f},
        {"only B inside", {outLow, in, outHigh}, 1, -0.25f},
        {"only C inside", {outHigh, outLow, in}, 1, -0.25f},
        {"only A outside", {tip, edgeIn, edgeInLow}, 2, 0.75f},
        {"only B outside", {edgeInLow, tip, edgeIn}, 2, 0.75f},
        {"only C outside", {edgeIn, edgeInLow, tip}, 2, 0.75f},
        {"wholly outside", {At(2, 0, 0), At(3, 0, 0), At(2, 1, 0)}, 0, 0.0f},
        {"wholly inside", {in, edgeIn, At(-1, 0, 0)}, 1, SignedArea(Triangle{in, edgeIn, At(-1, 0, 0)})},
        {"a corner on the face", {At(1, 0, 0), At(2, 1, 0), At(0, 1, 0)}, 1, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<Triangle> out;
        // The face is given by its direction alone; its distance from the origin is 1, matching
        // the side of the box.
        Triangle::Slice(c.triangle, {1, 0, 0}, out);
        ASSERT_EQ(out.size(), c.pieces) << c.what;
        EXPECT_NEAR(SignedArea(out), c.area, 1e-6) << c.what;
        for (const Triangle& t : out)
            for (const Vertex* v : {&t.A, &t.B, &t.C}) {
                if (c.what == "a corner on the face") continue;  // kept whole, corner past the face
                EXPECT_LE(v->position.x, 1.0f + 1e-6f) << c.what;
                // Corners made on the cut lie on it and carry no tangent sign.
                if (v->position.x > 0.5f) {
                    // In the cases that reach this point the original inner corners have x = 0 or
                    // -1, so a corner beyond 0.5 must have been made by the cut.
                    EXPECT_NEAR(v->position.x, 1.0f, 1e-6) << c.what;
                    EXPECT_EQ(v->tangent.w, 0.0f) << c.what;
                }
            }
    }
}

TEST(DecalTriangleTest, LerpBlendsEverythingButTheTangentSign) {
    Vertex a = At(0, 0, 0), b = At(4, 2, 0);
    a.normal = {0, 0, -1};
    b.normal = {0, 1, 0};
    a.uv = {0, 0};
    b.uv = {1, 0.5f};
    b.tangent = {0, 1, 0, 1};
    // A quarter of the way from a to b. The normal is blended but not normalised again, so its
    // length drops to about 0.79. The tangent sign becomes 0, where a plain blend of -1 and 1
    // would give -0.5.
    const Vertex m = Vertex::Lerp(a, b, 0.25f);
    EXPECT_EQ(m.position, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(m.normal, glm::vec3(0, 0.25f, -0.75f));
    EXPECT_EQ(m.uv, glm::vec2(0.25f, 0.125f));
    EXPECT_EQ(m.tangent, glm::vec4(0.75f, 0.25f, 0, 0));
}

class MeshDecalTest : public EngineFixture {
protected:
    // A surface object holding `mesh` (named "Ground") and a decal under it.
    MeshDecal* DecalOver(std::shared_ptr<Engine::Mesh> mesh, const glm::vec3& decalScale = glm::vec3(1)) {
        Engine::SceneObject* ground = engine->CreateSceneObject("Ground");
        // The offset shows that positions are worked out relative to the decal: it moves together
        // with its parent, so x = 10 must not appear in the result.
        ground->GetTransform()->SetLocalPosition({10, 0, 0});
        ground->AddComponent<Engine::MeshFilter>()->mesh = std::move(mesh);
        Engine::SceneObject* object = engine->CreateSceneObject("Decal", ground);
        object->GetTransform()->SetLocalScale(decalScale);
        // The mesh is not to be relied on yet; tests adjust the fields and then call Recalculate.
        return object->AddComponent<MeshDecal>();
    }

    static std::shared_ptr<Engine::Mesh> Surface(std::vector<glm::vec3> corners,
                                                 std::vector<uint32_t> triangles, const glm::vec3& normal) {
        auto mesh = std::make_shared<Engine::Mesh>("Ground");
        // The count is taken before corners is moved into the mesh, since the vector's contents
        // cannot be relied on afterwards.
        const size_t n = corners.size();
        mesh->SetVertices(std::move(corners));
        mesh->SetNormals(std::vector<glm::vec3>(n, normal));
        std::vector<glm::vec2> uv;
        // A different u for each corner, i / 10, lets a test see from the second uv set which
        // source corner an output vertex came from.
        for (size_t i = 0; i < n; ++i) uv.emplace_back(static_cast<float>(i) / 10, 1);
        mesh->SetUVs(0, uv);
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

TEST_F(MeshDecalTest, AQuadInsideTheBoxIsCopiedWithBoxUvAndLiftedAlongItsNormal) {
    // The box is scaled by 2, so the source quad's corners at +-2 are the box corners.
    MeshDecal* decal =
        DecalOver(Surface({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, {0, 1, 2, 0, 2, 3}, {0, 0, -1}),
                  glm::vec3(2));
    decal->Recalculate();

    const auto mesh = decal->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "Ground_Decal");
    // Corners are not shared between triangles: the quad's four corners become six vertices, with
    // corners 0 and 2 written twice.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // The scale of 2 brings the source corners from 2 down to 1 in decal space. The z of -0.01 is
    // the default offset along the normal (0, 0, -1), which keeps the decal in front of its
    // surface.
    const std::vector<glm::vec3> positions{{-1, -1, -0.01f}, {1, -1, -0.01f}, {1, 1, -0.01f},
                                           {-1, -1, -0.01f}, {1, 1, -0.01f},  {-1, 1, -0.01f}};
    // Box uv is (position + 1) / 2, so -1 maps to 0 and 1 maps to 1.
    const std::vector<glm::vec2> boxUv{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    const std::vector<glm::vec2> sourceUv{{0, 1}, {0.1f, 1}, {0.2f, 1}, {0, 1}, {0.2f, 1}, {0.3f, 1}};
    ASSERT_EQ(mesh->GetVertices().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(glm::distance(mesh->GetVertices()[i], positions[i]), 0.0f, 1e-6) << i;
        EXPECT_NEAR(glm::distance(mesh->GetUV()[i], boxUv[i]), 0.0f, 1e-6) << i;
        EXPECT_NEAR(glm::distance(mesh->GetUV2()[i], sourceUv[i]), 0.0f, 1e-6) << i;
        EXPECT_EQ(mesh->GetNormals()[i], glm::vec3(0, 0, -1));
    }
    EXPECT_TRUE(decal->GetMeshRenderer()->IsEnabled());
    EXPECT_TRUE(decal->meshIsRefreshed);
}

TEST_F(MeshDecalTest, ATriangleCrossingAFaceIsCutOnIt) {
    MeshDecal* decal = DecalOver(Surface({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {0, 0, -1}));
    // Without the lift the cut corners stay at z = 0 and can be compared directly.
    decal->offset = 0;
    decal->Recalculate();

    // B lies outside the right face: the pieces are (C, A, on B-A) and (C, on B-A, on B-C).
    const std::vector<glm::vec3> expected{{0, 1, 0}, {0, 0, 0}, {1, 0, 0},
                                          {0, 1, 0}, {1, 0, 0}, {1, 0.5f, 0}};
    const auto& vertices = decal->GetMesh()->GetVertices();
    ASSERT_EQ(vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(glm::distance(vertices[i], expected[i]), 0.0f, 1e-6) << i;
    // Source uv is carried to the cut points.
    EXPECT_NEAR(decal->GetMesh()->GetUV2()[5].x, 0.15f, 1e-6);
    // The surface has no tangents of its own in this test, so what is checked is the sign of 0
    // given to a cut corner.
    EXPECT_EQ(decal->GetMesh()->GetTangents()[5].w, 0.0f);
}

TEST_F(MeshDecalTest, BackFacesAndSurfacesOutsideTheBoxLeaveTheRendererOff) {
    struct Case {
        std::string what;
        glm::vec3 offsetOfSurface;
        glm::vec3 normal;
        bool removeBackfaces;
        size_t vertices;
    };
    // The projector looks along +z, so a surface with normal -z faces it. The quad is 1 wide:
    // moved by 3 it spans x from 2.5 to 3.5, and at z = 1.5 it lies past the box's far side at 1.
    const Case cases[] = {
        {"facing the projector", {0, 0, 0}, {0, 0, -1}, true, 6},
        {"facing away, dropped", {0, 0, 0}, {0, 0, 1}, true, 0},
        {"facing away, kept", {0, 0, 0}, {0, 0, 1}, false, 6},
        {"beside the box", {3, 0, 0}, {0, 0, -1}, true, 0},
        {"in front of the box", {0, 0, 1.5f}, {0, 0, -1}, false, 0},
    };
    for (const Case& c : cases) {
        const glm::vec3 o = c.offsetOfSurface;
        MeshDecal* decal = DecalOver(Surface({o + glm::vec3(-0.5f, -0.5f, 0), o + glm::vec3(0.5f, -0.5f, 0),
                                              o + glm::vec3(0.5f, 0.5f, 0), o + glm::vec3(-0.5f, 0.5f, 0)},
                                             {0, 1, 2, 0, 2, 3}, c.normal));
        decal->removeBackfaces = c.removeBackfaces;
        decal->Recalculate();
        EXPECT_EQ(decal->vertices.size(), c.vertices) << c.what;
        // With no geometry left the renderer is switched off rather than kept on with an empty
        // mesh.
        EXPECT_EQ(decal->GetMeshRenderer()->IsEnabled(), c.vertices > 0) << c.what;
        // Destroying the surface takes the decal below it along, so the next case starts with a
        // single surface again.
        engine->DestroyImmediate(decal->GetSceneObject()->GetParent());
    }
}

TEST_F(MeshDecalTest, StoredGeometryRebuildsACopyWithoutTheSourceAndUnstoredGeometryIsDropped) {
    MeshDecal* decal =
        DecalOver(Surface({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}, {0, 1, 2}, {0, 0, -1}));
    decal->Recalculate();
    const auto original = decal->GetMesh();

    // A root copy has no source to rebuild from; it restores what was stored.
    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*decal->GetSceneObject());
    auto* copied = copy->GetComponent<MeshDecal>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSourceMesh(), nullptr);
    // The content is equal but the mesh object is a new one, so rebuilding either decal does not
    // alter the other.
    ASSERT_NE(copied->GetMesh(), original);
    EXPECT_EQ(copied->GetMesh()->GetVertices(), original->GetVertices());
    EXPECT_EQ(copied->GetMesh()->GetUV(), original->GetUV());
    EXPECT_TRUE(copied->GetMeshRenderer()->IsEnabled());

    // With storing turned off, Recalculate still builds the mesh but then clears the stored
    // vertices and the refreshed flag. The uvs stay behind, so the sizes of the stored lists need
    // not agree in this state.
    decal->serialized = false;
    decal->Recalculate();
    EXPECT_TRUE(decal->vertices.empty());
    EXPECT_EQ(decal->uvs.size(), 3u);
    EXPECT_FALSE(decal->meshIsRefreshed);
    EXPECT_EQ(decal->GetMesh()->GetVertices().size(), 3u);
    // Re-enabling an unstored decal rebuilds it from the source.
    decal->SetEnabled(false);
    // The stored vertices are gone, so the three vertices expected here have to come from the
    // parent's mesh, which this decal, unlike the root copy, still has.
    decal->SetEnabled(true);
    EXPECT_EQ(decal->GetMesh()->GetVertices().size(), 3u);
}

}  // namespace
