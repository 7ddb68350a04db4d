/*
 * Keeps three things in step for the selected title: the heart's sprite, the bundle's isFavorite
 * flag and the id list in the current profile. Start derives the flag from the profile and then
 * lets the older preference list turn it on. A tap reads the flag, changes all three and saves the
 * profile; without a title or a profile it only plays the sound and logs.
 */
#include "menu/FavHeartIcon.h"

#include <algorithm>
#include <string>

#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"

void FavHeartIcon::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("HeartIcon", HeartIcon);
    engine::SpriteRefAccess::Visit(v, "fullHeartIcon", fullHeartIcon);
    engine::SpriteRefAccess::Visit(v, "nullHeartIcon", nullHeartIcon);
}

void FavHeartIcon::Awake() {
    static const bool registered =
        engine::MethodRegistry::Register<FavHeartIcon>("HeartFavSwitch", &FavHeartIcon::HeartFavSwitch);
    (void)registered;
    // Only a root object can be kept across loads; a heart placed on the page goes with the page.
    if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
}

// The order matters: CacheHeartCheck can clear the flag, so HeartSwitch has to follow it, or a
// title known only to the older list would show an empty heart.
void FavHeartIcon::Start() {
    Show(nullHeartIcon.Get());
    CacheHeartCheck();
    HeartSwitch();
}

void FavHeartIcon::Show(engine::Sprite* sprite) {
    if (engine::Image* heart = HeartIcon.Get()) heart->SetSprite(sprite);
}

void FavHeartIcon::CacheHeartCheck() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // A missing profile and a profile without a list both count as not favourite.
    const bool favourite = profile && profile->favoriteItems &&
                           std::find(profile->favoriteItems->begin(), profile->favoriteItems->end(), bundle->itemId) !=
                               profile->favoriteItems->end();
    // Both ways: a mark left from another child must not survive a child switch.
    bundle->isFavorite = favourite;
    Show(favourite ? fullHeartIcon.Get() : nullHeartIcon.Get());
}

void FavHeartIcon::HeartFavSwitch() {
    SoundsManager::PlayTapSound();
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    const std::size_t profiles =
        PlayerDataManager::PlayerProfileList ? PlayerDataManager::PlayerProfileList->size() : 0;
    engine::Debug::Log("the count of List of player infos is" + std::to_string(profiles));
    if (!bundle || !profile) return;
    // favoriteItems is optional, so an empty list is created before the reference below is bound
    // to it.
    if (!profile->favoriteItems) profile->favoriteItems.emplace();
    std::vector<std::string>& favourites = *profile->favoriteItems;
    // The flag picks the branch, not the list, and the two can differ: a title marked through the
    // older preference list may have no entry to erase. That is why both branches search the list
    // before changing it.
    if (bundle->isFavorite) {
        Show(nullHeartIcon.Get());
        bundle->isFavorite = false;
        if (auto found = std::find(favourites.begin(), favourites.end(), bundle->itemId); found != favourites.end())
            favourites.erase(found);
        engine::Debug::Log("Removed " + bundle->displayName);
    } else {
        Show(fullHeartIcon.Get());
        bundle->isFavorite = true;
        if (std::find(favourites.begin(), favourites.end(), bundle->itemId) == favourites.end())
            favourites.push_back(bundle->itemId);
        engine::Debug::Log("Added " + bundle->displayName);
    }
    // Comes after both branches, so the saved profile already holds the changed list.
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void FavHeartIcon::showFavorites() {
    // The older list is only read now: copying the (always empty) id list into it would shrink
    // "favListCount" on the second call and hide an older install's hearts.
    const int count = engine::Preferences::GetInt("favListCount", 0);
    for (int k = 0; k < count; ++k)
        engine::Debug::Log("Favorites are " + engine::Preferences::GetString("Favorite" + std::to_string(k), ""));
}

void FavHeartIcon::HeartSwitch() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const int count = engine::Preferences::GetInt("favListCount", 0);
    engine::Debug::Log("player pref count is " + std::to_string(count));
    if (!bundle) return;
    // Keys are numbered from 0, so a count of 2 reads Favorite0 and Favorite1. This can only turn
    // the mark on: with no match, flag and sprite stay as they were.
    for (int k = 0; k < count; ++k) {
        if (engine::Preferences::GetString("Favorite" + std::to_string(k), "") == bundle->itemId) {
            bundle->isFavorite = true;
            Show(fullHeartIcon.Get());
            return;
        }
    }
}
