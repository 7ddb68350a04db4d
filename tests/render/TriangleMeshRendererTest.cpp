// The mesh renderer: a mesh drawn through its object's transform and the camera, textured or in vertex
// colours, with bad triangles dropped.
#include "platform/engine/GameObject.h"
#include "platform/render/TriangleMeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Each test gets a 200 x 200 headless screen with the camera at the world origin. World (x, y)
// lands on pixel (100 + 100x, 100 + 100y), so (0.5, 0.5) is read at (150, 150).
class TriangleMeshRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 200).ok());
        MakeCamera(1.0f);  // 100 pixels per unit, world origin at the screen's centre
    }
    Color32 At(int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); }
    // A unit square from (0, 0) to (1, 1) as two triangles.
    static TriangleMesh Square(std::vector<int> triangles = {0, 1, 2, 0, 2, 3}) {
        // The default triangles split the square along the diagonal from (0, 0) to (1, 1): 0, 1, 2
        // lies below it and 0, 2, 3 above.
        TriangleMesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh.triangles = std::move(triangles);
        return mesh;
    }
};

TEST_F(TriangleMeshRendererTest, AMeshIsDrawnWhereItsTransformPutsIt) {
    auto* go = GameObject::Create("Mesh");
    // Moved by (-1, -1), the square spans pixels 0 to 100 both ways, so (50, 50) is inside it and
    // (150, 150) is background.
    go->transform()->SetPosition({-1, -1, 0});
    auto* mesh = go->AddComponent<TriangleMeshRenderer>();
    mesh->SetMesh(Square());
    mesh->texture = Ref<Texture>(Solid(4, 4, kGreen));
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(50, 50), kGreen)) << "the square covers the bottom-left quarter";
    EXPECT_TRUE(Near(At(150, 150), kBlack));

    go->transform()->SetPosition({0, 0, 0});
    mesh->texture = Ref<Texture>();
    // One colour per vertex, four for the square. The mesh is edited in place here, so MarkChanged
    // follows to announce the edit; SetMesh above needed no such call.
    mesh->mutableMesh().colors = {Color(kBlue), Color(kBlue), Color(kBlue), Color(kBlue)};
    mesh->MarkChanged();
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(150, 150), kBlue)) << "moved, and drawn in its vertex colours";
    EXPECT_TRUE(Near(At(50, 50), kBlack));
    EXPECT_GT(mesh->bounds().size().x, 0.99f);
}

TEST_F(TriangleMeshRendererTest, TrianglesNamingMissingVerticesAreDroppedAndTheRestDrawn) {
    auto* mesh = GameObject::Create("Mesh")->AddComponent<TriangleMeshRenderer>();
    // The square has vertices 0 to 3, so index 9 names none and spoils the second triangle only.
    mesh->SetMesh(Square({0, 1, 2, 0, 2, 9}));
    mesh->color = Color(kRed);
    RenderSystem::DrawNow();
    // Pixel (180, 120) is world (0.8, 0.2), inside triangle 0, 1, 2. Pixel (120, 180) is world
    // (0.2, 0.8), which the dropped triangle would have covered.
    EXPECT_TRUE(Near(At(180, 120), kRed)) << "the good triangle (below the diagonal)";
    EXPECT_TRUE(Near(At(120, 180), kBlack)) << "the bad one is not drawn";
}

}  // namespace
}  // namespace rendertest
