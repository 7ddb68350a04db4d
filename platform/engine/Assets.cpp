/*
 * Keeps run-time assets in one map keyed by their own address, so a raw pointer is enough to find,
 * release or count them.
 */
#include "platform/engine/Assets.h"

namespace engine {

namespace {
std::unordered_map<const Object*, std::unique_ptr<Object>>& Store() {
    static std::unordered_map<const Object*, std::unique_ptr<Object>> store;
    return store;
}
}  // namespace

Object* Assets::Adopt(std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    if (raw) Store().emplace(raw, std::move(asset));
    return raw;
}

bool Assets::Release(Object* asset) {
    auto it = Store().find(asset);
    if (it == Store().end()) return false;
    auto owned = std::move(it->second);  // the destructor may create or release other assets
    Store().erase(it);
    return true;
}

bool Assets::Owns(const Object* asset) { return Store().count(asset) > 0; }

std::size_t Assets::Count() { return Store().size(); }

void Assets::Clear() {
    // The assets die with this local, after the store is emptied, so a destructor that calls
    // Release can't disturb the map being torn down.
    auto all = std::move(Store());
    Store().clear();
}

}  // namespace engine
