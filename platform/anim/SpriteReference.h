#pragma once
// SpriteReference: how animation data names a sprite. "Tag:Name" is the sprite Name of the atlas tagged Tag
// (through SpriteAtlasManager, so an atlas supplied later is found later); anything else is a Resources
// path to a sprite or a plain image (which stands for its whole sprite). An empty reference is "no sprite".
#include <string>
#include <string_view>

namespace engine {

class Sprite;

class SpriteReference {
public:
    // The sprite, or nullptr (quietly: the caller decides whether that is worth a log line).
    static Sprite* Resolve(std::string_view reference);
    // Splits "Tag:Name"; false for a Resources path.
    static bool SplitAtlasName(std::string_view reference, std::string_view& tag, std::string_view& name);
};

}  // namespace engine
