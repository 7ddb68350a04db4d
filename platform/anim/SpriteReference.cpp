/*
 * Turns a textual sprite reference into a sprite, from an atlas if it splits into tag and name,
 * otherwise through Resources.
 */
#include "platform/anim/SpriteReference.h"

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/Texture.h"
#include "platform/serial/Resources.h"

namespace engine {

bool SpriteReference::SplitAtlasName(std::string_view reference, std::string_view& tag, std::string_view& name) {
    const std::size_t colon = reference.find(':');
    // The first colon splits, so "A:b:c" gives "A" and "b:c"; ":b" and "A:" count as paths. The
    // resulting views point into reference and must not outlive its text.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= reference.size()) return false;
    tag = reference.substr(0, colon);
    name = reference.substr(colon + 1);
    return true;
}

Sprite* SpriteReference::Resolve(std::string_view reference) {
    if (reference.empty()) return nullptr;
    std::string_view tag, name;
    if (SplitAtlasName(reference, tag, name)) return SpriteAtlasManager::GetSprite(tag, name);
    Object* loaded = Resources::LoadObject(reference);
    if (auto* sprite = dynamic_cast<Sprite*>(loaded)) return sprite;
    if (auto* texture = dynamic_cast<Texture*>(loaded)) return texture->wholeSprite();
    return nullptr;
}

}  // namespace engine
