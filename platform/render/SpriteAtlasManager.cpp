/*
 * Maps tags to atlases it does not own and, when one is missing, tries to get it from a resource
 * file or from the handlers of atlasRequested. Get goes through these steps in order and looks the
 * tag up again after each, so a handler may supply the atlas at once or later. Register stores the
 * atlas and clears the pending request for its tag.
 */
#include "platform/render/SpriteAtlasManager.h"

#include <map>
#include <set>
#include <system_error>

#include "platform/engine/Redraw.h"
#include "platform/engine/Ref.h"
#include "platform/serial/Resources.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

namespace {

struct State {
    std::map<std::string, Ref<SpriteAtlas>, std::less<>> atlases;
    std::set<std::string, std::less<>> requested;  // raised, not yet supplied
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void SpriteAtlasManager::Register(SpriteAtlas* atlas) {
    if (!atlas) return;
    State& state = GetState();
    state.atlases[atlas->tag()] = Ref<SpriteAtlas>(atlas);
    // Clearing the request lets Get ask again if this atlas is later destroyed or unregistered.
    if (auto it = state.requested.find(atlas->tag()); it != state.requested.end()) state.requested.erase(it);
    Redraw::Request();
    atlasRegistered.Invoke(atlas);
}

void SpriteAtlasManager::Unregister(std::string_view tag) {
    State& state = GetState();
    if (auto it = state.atlases.find(tag); it != state.atlases.end()) state.atlases.erase(it);
}

SpriteAtlas* SpriteAtlasManager::Find(std::string_view tag) {
    State& state = GetState();
    auto it = state.atlases.find(tag);
    if (it == state.atlases.end()) return nullptr;
    if (SpriteAtlas* atlas = it->second.Get()) return atlas;
    state.atlases.erase(it);  // destroyed since
    return nullptr;
}

SpriteAtlas* SpriteAtlasManager::Get(std::string_view tag) {
    if (tag.empty()) return nullptr;
    if (SpriteAtlas* atlas = Find(tag)) return atlas;
    // A shipped atlas: loading it registers it. Checked first so a missing one logs nothing here.
    std::error_code ec;
    const std::string path(tag);
    // With the error_code overload a failed file check counts as false instead of throwing.
    if (std::filesystem::is_regular_file(Resources::Root() / (path + ".atlas.json"), ec)) {
        if (auto* atlas = Resources::Load<SpriteAtlas>(path)) {
            if (!Find(tag)) Register(atlas);
            return Find(tag);
        }
    }
    State& state = GetState();
    if (state.requested.contains(tag)) return nullptr;
    // Recorded before the event is raised, so a handler that calls Get for the same tag does not
    // raise it a second time.
    state.requested.insert(path);
    atlasRequested.Invoke(path, [](SpriteAtlas* atlas) { Register(atlas); });
    // Returns the atlas if a handler supplied it during Invoke.
    return Find(tag);
}

Sprite* SpriteAtlasManager::GetSprite(std::string_view tag, std::string_view spriteName) {
    SpriteAtlas* atlas = Get(tag);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

void SpriteAtlasManager::Reset() {
    State& state = GetState();
    state.atlases.clear();
    state.requested.clear();
}

}  // namespace engine
