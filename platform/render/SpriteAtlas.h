#pragma once
// SpriteAtlas: named sprites cut from one texture.
//
// - Loaded by Resources from "<name>.atlas.json" (RegisterRenderComponents registers the loader):
//     {"texture": "file.png",            image file beside the description
//      "tag": "Buttons",                 optional; defaults to <name>
//      "pixelsPerUnit": 100,             optional default for every sprite
//      "sprites": [{"name": "Play", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
//   rect is in pixels from the image's bottom-left corner; pivot and border are optional. A loaded atlas
//   registers itself with SpriteAtlasManager under its tag.
//   NOTE: give the atlas and its image different base names ("Buttons.atlas.json" + "Buttons_sheet.png"):
//   Resources tries the atlas first, so Load<Texture>("Buttons") would otherwise find the atlas.
// - The atlas owns its sprites and (when it loaded it) its texture. A bad entry is logged and skipped;
//   a missing or corrupt image or malformed description fails the load (one log line from Resources).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

namespace engine {

class Sprite;
class Texture;

class SpriteAtlas : public Object {
public:
    // An atlas over a texture someone else owns.
    SpriteAtlas(std::string tag, Texture* texture);
    // An atlas that owns its texture.
    SpriteAtlas(std::string tag, std::unique_ptr<Texture> texture);
    ~SpriteAtlas() override;

    // Reads an atlas description (see above).
    static Result<std::unique_ptr<SpriteAtlas>> FromFile(const std::filesystem::path& descriptionFile);

    const std::string& tag() const { return tag_; }
    Texture* texture() const;
    // Adds a sprite (replacing one of the same name); returns it.
    Sprite* AddSprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {},
                      float pixelsPerUnit = 100.0f);
    // nullptr when the atlas has no sprite of that name.
    Sprite* GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // In the order they were added.
    std::vector<Sprite*> GetSprites() const;

private:
    std::string tag_;
    std::unique_ptr<Texture> ownedTexture_;
    Ref<Texture> texture_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
