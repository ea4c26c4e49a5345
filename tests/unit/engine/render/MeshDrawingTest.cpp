/*
 * Draws small meshes through a 90 degree perspective camera and checks single pixels for coverage,
 * facing, depth, colour and clipping. The fixture builds cubes and quads with a known winding and
 * gives every mesh its own object and material, so a test can change one without touching another.
 * With this field of view the visible half width equals the distance, so a point at x and depth z
 * lands at pixel 8 + 8 * x / z. Each test arranges the scene, calls Step and only then reads
 * pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "unit/engine/render/CameraSceneFixture.h"

namespace Engine {
namespace {

using Rgba = glm::u8vec4;

// The 16 x 16 scene seen instead by a perspective camera at the origin looking along +Z.
class MeshDrawingTest : public CameraSceneFixture {
protected:
    void SetUp() override {
        // The base setup comes first, so that the camera values below replace the ones it made.
        CameraSceneFixture::SetUp();
        cameraObject->GetTransform()->SetLocalPosition({0, 0, 0});
        camera->orthographic = false;
        camera->fieldOfView = 90.0f;
    }

    // Quads facing `-normal` side out: corners clockwise as seen from outside.
    static void AddFace(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles, glm::vec3 normal,
                        glm::vec3 up, float half) {
        // Expects unit vectors at right angles. For the face towards the camera, normal -z and up
        // y give right = +x, so the corners run bottom left, top left, top right, bottom right:
        // clockwise from outside.
        const glm::vec3 right = glm::cross(up, -normal);
        // Each face adds four vertices of its own, so its indices count from the current end of
        // the list. A cube ends up with 24 vertices and 36 indices.
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec3 centre = normal * half;
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
            vertices.push_back(centre + (right * corner.x + up * corner.y) * half);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    static std::shared_ptr<Mesh> Cube(float size) {
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> triangles;
        const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        for (const auto& [normal, up] : {std::pair{-z, y}, {z, y}, {x, y}, {-x, y}, {y, z}, {-y, z}})
            AddFace(vertices, triangles, normal, up, size * 0.5f);
        auto mesh = std::make_shared<Mesh>("cube");
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        return mesh;
    }
    // A square facing the camera (or away with `flipped`), uv 0..1 from its bottom left.
    static std::shared_ptr<Mesh> Quad(float size, bool flipped = false) {
        const float h = size * 0.5f;
        auto mesh = std::make_shared<Mesh>("quad");
        mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both lists use the same four corners; the flipped one swaps two indices in each
        // triangle, which reverses the winding and turns the front away.
        mesh->SetTriangles(flipped ? std::vector<uint32_t>{0, 2, 1, 2, 0, 3}
                                   : std::vector<uint32_t>{0, 1, 2, 2, 3, 0});
        return mesh;
    }
    // The returned pointer belongs to the new scene object and is gone once that object is
    // destroyed.
    MeshRenderer* AddMesh(std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec4 color, int order = 0) {
        SceneObject* object = engine->CreateSceneObject("mesh");
        object->GetTransform()->SetLocalPosition(position);
        object->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>("m", "Unlit/Color");
        material->SetColor("_Color", color);
        renderer->SetSharedMaterial(material);
        renderer->sortingOrder = order;
        return renderer;
    }
};

TEST_F(MeshDrawingTest, ACubeCoversTheMiddleAndHidesWhatIsBehindIt) {
    AddMesh(Cube(2.0f), {0, 0, 4}, {1, 0, 0, 1});
    // A sprite behind the cube (hidden where they overlap) and one in front of it.
    AddSprite(Solid({0, 0, 255, 255}, 16, 1), {0, 0, 8});
    // At depth 2 a unit is 4 pixels wide, so this strip from x = -0.9 to 0.1 covers pixels 4 to 7.
    // It hides the cube at column 6 and leaves column 9 free.
    AddSprite(Solid({0, 255, 0, 255}, 1, 16), {-0.4f, 0, 2});
    Step();
    // The near face spans 2 / 3 of the view's half width: pixels 5..10 around the middle.
    EXPECT_EQ(Pixel(9, 8), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(10, 10), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(3, 3), Rgba(0, 0, 0, 255));
    // Row 7 is the row the far sprite fills, so red here shows depth at work and not just a miss.
    EXPECT_EQ(Pixel(9, 7), Rgba(255, 0, 0, 255)) << "the far sprite behind the cube";
    EXPECT_EQ(Pixel(14, 7), Rgba(0, 0, 255, 255)) << "the far sprite beside the cube";
    EXPECT_EQ(Pixel(6, 8), Rgba(0, 255, 0, 255)) << "the near sprite over the cube";
}

TEST_F(MeshDrawingTest, BackFacesAreCulled) {
    const struct {
        bool flipped;
        glm::vec3 scale;
        Rgba expected;
    } cases[] = {
        {false, {1, 1, 1}, {255, 0, 0, 255}},
        {true, {1, 1, 1}, {0, 0, 0, 255}},
        // Mirroring turns the winding over on the screen, not what faces the camera.
        {false, {-1, 1, 1}, {255, 0, 0, 255}},
        {true, {-1, 1, 1}, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        MeshRenderer* renderer = AddMesh(Quad(2.0f, c.flipped), {0, 0, 3}, {1, 0, 0, 1});
        renderer->GetTransform()->SetLocalScale(c.scale);
        Step();
        EXPECT_EQ(Pixel(8, 8), c.expected) << c.flipped << " " << c.scale.x;
        // Each case must be alone in the scene, or an earlier visible quad would fill the pixel
        // for a later culled one.
        engine->DestroyImmediate(renderer->GetSceneObject());
    }
    // From inside a cube every face looks away.
    AddMesh(Cube(4.0f), {0, 0, 0}, {1, 0, 0, 1});
    Step();
    // The wall ahead is 2 units away and in view, so only its facing keeps it from being drawn.
    EXPECT_EQ(Pixel(8, 8), Rgba(0, 0, 0, 255));
}

TEST_F(MeshDrawingTest, TheNearerOfTwoOverlappingMeshesWinsWhateverTheDrawingOrder) {
    // Both sorting orders are tried and must give the same picture, so depth decides between
    // meshes and not the order.
    const struct { int nearOrder, farOrder; } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        MeshRenderer* nearQuad = AddMesh(Quad(2.0f), {0, 0, 3}, {1, 0, 0, 1}, c.nearOrder);
        MeshRenderer* farQuad = AddMesh(Quad(8.0f), {0, 0, 5}, {0, 1, 0, 1}, c.farOrder);
        Step();
        EXPECT_EQ(Pixel(8, 8), Rgba(255, 0, 0, 255)) << c.nearOrder;
        // The far quad reaches 4 / 5 of the half width, pixels 2 to 13, while the near one covers
        // 5 to 10. Column 2 therefore shows that the far quad was drawn at all.
        EXPECT_EQ(Pixel(2, 8), Rgba(0, 255, 0, 255)) << c.nearOrder;
        engine->DestroyImmediate(nearQuad->GetSceneObject());
        engine->DestroyImmediate(farQuad->GetSceneObject());
    }
}

TEST_F(MeshDrawingTest, ColourComesFromTheBlockTheMaterialAndItsTexture) {
    auto texture = std::make_shared<Texture2D>("t", 2, 1);
    texture->SetPixels32({255, 0, 0, 255, 0, 255, 0, 255});  // red left, green right
    MeshRenderer* renderer = AddMesh(Quad(2.0f), {0, 0, 3}, {1, 1, 1, 1});
    // Holding the material here keeps it usable by the changes below even after the renderer has
    // let go of it.
    const auto material = renderer->GetSharedMaterial();
    const struct {
        const char* what;
        std::function<void()> change;
        Rgba left, right;
    } cases[] = {
        {"white material", [] {}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"texture", [&] { material->SetTexture("_MainTex", texture); }, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"half colour",
         [&] {
             // The tint multiplies the texel: 255 * 0.5 rounds to 128.
             material->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
         },
         {128, 0, 0, 255},
         {0, 128, 0, 255}},
        {"block colour",
         [&] {
             MaterialPropertyBlock block;
             // A block value replaces the material's colour and is not multiplied with it. Blue
             // times the red or green texel gives black, and once the texture is gone the result
             // is full blue, not half.
             block.SetVector("_Color", {0, 0, 1, 1});
             renderer->SetPropertyBlock(block);
         },
         {0, 0, 0, 255},
         {0, 0, 0, 255}},
        {"no texture",
         [&] { material->SetTexture("_MainTex", nullptr); },
         {0, 0, 255, 255},
         {0, 0, 255, 255}},
        {"no material", [&] { renderer->SetSharedMaterial(nullptr); }, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"no block",
         [&] { renderer->SetPropertyBlock(MaterialPropertyBlock()); },
         {255, 255, 255, 255},
         {255, 255, 255, 255}},
    };
    // The changes pile up from case to case, so their order matters: the block set in the fourth
    // case still colours the mesh after the texture and then the material are removed.
    for (const auto& c : cases) {
        c.change();
        Step();
        // The quad covers pixels 5 to 10, so column 6 samples its left texel and column 9 its
        // right one.
        EXPECT_EQ(Pixel(6, 8), c.left) << c.what;
        EXPECT_EQ(Pixel(9, 8), c.right) << c.what;
    }
}

TEST_F(MeshDrawingTest, CullDistancesAndTheNearPlaneLimitWhatIsDrawn) {
    // A floor under the camera reaching behind it: only the part in front shows, below the horizon.
    auto floor = std::make_shared<Mesh>("floor");
    floor->SetVertices({{-50, -1, -50}, {-50, -1, 50}, {50, -1, 50}, {50, -1, -50}});
    floor->SetTriangles({0, 1, 2, 2, 3, 0});
    AddMesh(floor, {0, 0, 0}, {1, 1, 0, 1});
    Step();
    EXPECT_EQ(Pixel(8, 0), Rgba(255, 255, 0, 255));
    // Row 6 looks down by 1.5 / 8, which meets the floor 1 / 0.1875 = 5.3 units ahead; row 0 meets
    // it about 1.1 units ahead.
    EXPECT_EQ(Pixel(8, 6), Rgba(255, 255, 0, 255));
    EXPECT_EQ(Pixel(8, 9), Rgba(0, 0, 0, 255));
    EXPECT_EQ(Pixel(8, 15), Rgba(0, 0, 0, 255));
    // The floor's points beyond 2 units away are left out: near the horizon nothing shows.
    std::vector<float> distances(Camera::kLayerCount, 0.0f);
    // Entry 0 is the limit for layer 0, the one the floor is on.
    distances[0] = 2.0f;
    camera->SetLayerCullDistances(distances);
    Step();
    // The limit applies to each point and not to the whole mesh: the floor at row 0 is about 1.5
    // units from the camera and stays, while row 6 is beyond 2 and goes.
    EXPECT_EQ(Pixel(8, 0), Rgba(255, 255, 0, 255));
    EXPECT_EQ(Pixel(8, 6), Rgba(0, 0, 0, 255));
    // A wall closer than the near plane shows once the plane moves in front of it.
    AddMesh(Quad(1.0f), {0, 0, 0.2f}, {0, 1, 1, 1});
    Step();
    EXPECT_EQ(Pixel(8, 12), Rgba(0, 0, 0, 255));
    camera->nearClipPlane = 0.1f;
    Step();
    // At depth 0.2 the wall's half width of 0.5 is more than the view's, so it fills the screen as
    // soon as it is not clipped.
    EXPECT_EQ(Pixel(8, 12), Rgba(0, 255, 255, 255));
}

}  // namespace
}  // namespace Engine
