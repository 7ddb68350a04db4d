// Sprites and atlases: atlas descriptions loaded through Resources, bad entries, sprite geometry, "@path"
// references to images, and atlases supplied late through SpriteAtlasManager::atlasRequested.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/SceneDocument.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Writes small images and atlas descriptions into a temporary resources folder, loads them through
// Resources, and checks the sprites, messages and registrations that result. Later tests take the
// other routes to a sprite: a scene document that names a plain image, and an atlas handed over
// only after a renderer has asked for it by tag. Messages are counted through a scoped capture,
// which has to exist before the load it watches. The late case needs a headless render system and
// a camera, since its proof is the colour of a drawn pixel.
class SpriteAtlasTest : public RenderFixture {
protected:
    // A 40x20 sheet: left half red, right half blue.
    void WriteSheet(const std::string& folder) {
        Texture* sheet = Texture::Create(40, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) sheet->SetPixel(x, y, x < 20 ? kRed : kBlue);
        // The description names this image without a folder, so both files must be written to the
        // same one.
        WriteBytes(Temp() / "resources" / folder / "Sheet_image.png", sheet->EncodeToPNG());
    }
};

TEST_F(SpriteAtlasTest, AtlasDescriptionGivesNamedSpritesAndSkipsBadEntriesWithOneWarning) {
    WriteSheet("UI");
    // Only the first two entries are usable: the third has a rect of two numbers and the fourth
    // has no name.
    WriteBytes(Temp() / "resources/UI/Buttons.atlas.json", std::string(R"({
        "texture": "Sheet_image.png", "pixelsPerUnit": 20,
        "sprites": [
            {"name": "Play", "rect": [0, 0, 20, 20], "pivot": [0, 1], "border": [2, 3, 4, 5]},
            {"name": "Stop", "rect": [20, 0, 20, 20]},
            {"name": "Broken", "rect": [1, 2]},
            {"rect": [0, 0, 1, 1]}
        ]})"));
    Debug::ScopedCapture capture;
    auto* atlas = Resources::Load<SpriteAtlas>("UI/Buttons");
    ASSERT_NE(atlas, nullptr) << capture.Text();
    // Two entries are bad, yet the whole description gives a single warning.
    EXPECT_EQ(capture.Count(LogType::Warning), 1u) << capture.Text();
    EXPECT_EQ(capture.ErrorCount(), 0u);

    // The tag is the file name without its folder or the ".atlas.json" ending.
    EXPECT_EQ(atlas->tag(), "Buttons");
    EXPECT_EQ(atlas->spriteCount(), 2);
    ASSERT_EQ(atlas->GetSprites().size(), 2u);
    EXPECT_EQ(atlas->GetSprites()[1]->name(), "Stop");
    EXPECT_EQ(atlas->GetSprite("Broken"), nullptr);
    Sprite* play = atlas->GetSprite("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->rect(), Rect(0, 0, 20, 20));
    EXPECT_EQ(play->pivot(), Vector2(0, 1));
    EXPECT_EQ(play->border(), Vector4(2, 3, 4, 5));
    EXPECT_FLOAT_EQ(play->pixelsPerUnit(), 20.0f);
    EXPECT_EQ(play->texture(), atlas->texture());
    EXPECT_EQ(play->texture()->GetPixel32(5, 5), kRed);
    // One world unit square, hanging below-right of its pivot (the top-left corner).
    const Bounds bounds = play->bounds();
    // 20 pixels at 20 pixels per unit make 1 unit. Pivot y is 1, so the sprite spans (0 - 1) * 1 =
    // -1 up to 0; pivot x is 0, so it spans 0 to 1.
    EXPECT_EQ(bounds.min(), Vector3(0, -1, 0));
    EXPECT_EQ(bounds.max(), Vector3(1, 0, 0));

    // Loading alone registers the atlas under its tag; nothing here adds it to the manager by
    // hand.
    EXPECT_EQ(SpriteAtlasManager::Find("Buttons"), atlas);
    EXPECT_EQ(SpriteAtlasManager::GetSprite("Buttons", "Stop"), atlas->GetSprite("Stop"));
}

TEST_F(SpriteAtlasTest, BrokenAtlasFailsWithOneErrorLine) {
    WriteSheet("UI");
    // This one parses but points to an image that does not exist, while the next one fails in the
    // parser, so both stages of loading are covered.
    WriteBytes(Temp() / "resources/UI/NoImage.atlas.json", std::string(R"({"texture": "Missing.png", "sprites": []})"));
    WriteBytes(Temp() / "resources/UI/NotJson.atlas.json", std::string("{ nope"));
    Debug::ScopedCapture capture;
    EXPECT_EQ(Resources::Load<SpriteAtlas>("UI/NoImage"), nullptr);
    EXPECT_EQ(Resources::Load<SpriteAtlas>("UI/NotJson"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Text();
}

TEST_F(SpriteAtlasTest, SpriteFieldAcceptsAPlainImageAndWritesItBack) {
    WriteBytes(Temp() / "resources/Art/Dot.png", Solid(4, 4, kGreen)->EncodeToPNG());
    const auto doc = nlohmann::json::parse(R"({ "scene": "S", "objects": [
        { "id": 1, "name": "Dot", "components": [
            { "type": "SpriteRenderer", "sprite": "@Art/Dot", "color": "#FF000080", "sortingOrder": 3,
              "sortingLayerName": "Default", "drawMode": "Sliced", "size": [2, 3] } ] } ] })");
    auto loaded = SceneDocument::LoadIntoScene(doc, SceneManager::GetActiveScene(), "S.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* renderer = FindObjectOfType<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite(), nullptr);
    // Pointer equality shows that the sprite made for the image shares the texture Resources hands
    // out, not a second copy.
    EXPECT_EQ(renderer->sprite()->texture(), Resources::Load<Texture>("Art/Dot"));
    EXPECT_EQ(renderer->sortingOrder(), 3);
    EXPECT_EQ(renderer->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(renderer->size(), Vector2(2, 3));

    // Saved back as the image's path, so the document round-trips.
    const nlohmann::json saved = SceneDocument::SaveObject(renderer->gameObject());
    // dump() without an indent writes no spaces, which the exact search string below depends on.
    const std::string text = saved.dump();
    EXPECT_NE(text.find("\"sprite\":\"@Art/Dot\""), std::string::npos) << text;

    // Something that is neither a sprite nor an image is refused with the field left alone.
    Ref<Sprite> field(renderer->sprite());
    // The field already holds a sprite, so a refused Set that cleared it would be noticed.
    SpriteRefAccess access(field);
    EXPECT_FALSE(access.Set(renderer->gameObject()));
    EXPECT_EQ(field.Get(), renderer->sprite());
}

TEST_F(SpriteAtlasTest, LateAtlasIsRequestedOnceAndDrawnOnceSupplied) {
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 100, 100).ok());
    MakeCamera(5.0f);  // 10 px per unit
    std::vector<std::string> requests;
    std::function<void(SpriteAtlas*)> supply;
    // The handler captures locals by reference, so the token is kept to remove it before they go
    // out of scope.
    auto token =
        SpriteAtlasManager::atlasRequested.Add([&](const std::string& tag, std::function<void(SpriteAtlas*)> s) {
            requests.push_back(tag);
            // Storing the callback instead of calling it is what makes the atlas late.
            supply = std::move(s);
        });
    auto* go = GameObject::Create("Late");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetAtlasSprite("Bundle", "Star");
    // Several frames pass unanswered, so a request repeated on each frame would show up as extra
    // entries.
    Frames(3);
    EXPECT_EQ(requests, std::vector<std::string>{"Bundle"});
    EXPECT_TRUE(Near(RenderSystem::renderer()->ReadPixel(50, 50), kBlack));

    auto* atlas = Assets::Create<SpriteAtlas>("Bundle", Solid(100, 100, kGreen));
    atlas->AddSprite("Star", Rect(0, 0, 100, 100));
    // An empty std::function throws when called, so stop here if no request ever arrived.
    ASSERT_TRUE(supply);
    supply(atlas);
    Frames(1);
    EXPECT_TRUE(Near(RenderSystem::renderer()->ReadPixel(50, 50), kGreen));
    // Drawing with the supplied atlas must not ask for it again.
    EXPECT_EQ(requests.size(), 1u);
    SpriteAtlasManager::atlasRequested.Remove(token);
}

}  // namespace
}  // namespace rendertest
