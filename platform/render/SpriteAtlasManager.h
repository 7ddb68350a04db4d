#pragma once
// SpriteAtlasManager: atlases by tag, and the hook through which a late loader (a content bundle) supplies
// an atlas that something asked for before it was loaded.
//
// - Get(tag) returns a registered atlas, else tries Resources::Load<SpriteAtlas>(tag) quietly, else raises
//   atlasRequested(tag, supply) once per tag (until that tag is registered) and returns nullptr. Whoever
//   can provide the atlas calls supply(atlas) — now or later; that registers it and requests a redraw, so
//   sprite renderers waiting on the tag draw from the next frame.
// - Atlases are held by Ref: the manager owns none. A destroyed atlas reads as unregistered.
// - Reset() forgets every registration and pending request (between tests); the events keep their handlers.
// - Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

class Sprite;
class SpriteAtlas;

class SpriteAtlasManager {
public:
    static inline Event<const std::string&, std::function<void(SpriteAtlas*)>> atlasRequested;
    static inline Event<SpriteAtlas*> atlasRegistered;

    // Registers under atlas->tag() (replacing an earlier one) and raises atlasRegistered.
    static void Register(SpriteAtlas* atlas);
    static void Unregister(std::string_view tag);
    // Registered atlas only; never loads or raises.
    static SpriteAtlas* Find(std::string_view tag);
    // See above.
    static SpriteAtlas* Get(std::string_view tag);
    // Get(tag)->GetSprite(name), or nullptr.
    static Sprite* GetSprite(std::string_view tag, std::string_view spriteName);
    static void Reset();
};

inline const ResetRegistration registerSpriteAtlasManagerReset{ResetStage::Engine, "SpriteAtlasManager",
                                                               &SpriteAtlasManager::Reset};

}  // namespace engine
