/*
 * Fills the favourites screen by matching the child's stored ids against the catalog and making
 * one tile per surviving title. Start counts the stored ids, and playFaborPlayPrefs uses that
 * count to choose between the hint and the tiles. duplicateRemovalFavoriteScene first has
 * SpawnFavorites refill favoriteDuplicateRemoval and then reads that field, so the two steps
 * depend on their order. The tiles_ list they leave behind decides whether the hint comes back.
 */
#include "menu/MyFavorites.h"

#include <algorithm>
#include <exception>

#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"

void MyFavorites::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("panel", panel);
    v.Field("tileTemplate", tileTemplate);
    v.Field("heartIcon", heartIcon);
}

// A newcomer gives way only while the stored Ref still resolves to another object. Once Get()
// returns null the slot is simply taken over.
void MyFavorites::Awake() {
    if (MyFavorites* live = instance.Get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<MyFavorites>(this);
}

// A missing profile or favourites list counts as 0 and so leads to the hint; a standard exception
// is logged and goes no further.
void MyFavorites::Start() {
    try {
        const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
        const int count = profile && profile->favoriteItems ? static_cast<int>(profile->favoriteItems->size()) : 0;
        playFaborPlayPrefs(count);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("MyFavorites: ") + error.what());
    }
}

void MyFavorites::ShowHint(bool shown) {
    if (engine::GameObject* hint = heartIcon.Get()) hint->SetActive(shown);
}

// The count only picks the branch. The ids are read again from the current profile, and an absent
// list becomes an empty one.
void MyFavorites::playFaborPlayPrefs(int count) {
    if (count == 0) {
        ShowHint(true);
        return;
    }
    ShowHint(false);
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    duplicateRemovalFavoriteScene(
        profile && profile->favoriteItems ? *profile->favoriteItems : std::vector<std::string>{}, panel.Get());
    // Favourites that are all hidden or gone make no tile: the hint, not an empty screen.
    if (tiles_.empty()) ShowHint(true);
}

void MyFavorites::SpawnFavorites(const std::vector<std::string>& ids) {
    favoriteDuplicateRemoval.clear();
    CatalogManager* catalog = CatalogManager::SharedManager();
    list = catalog ? catalog->Containers() : std::vector<std::shared_ptr<QX::CatalogContainer>>{};
    for (const auto& container : list) {
        if (!container) continue;
        for (const auto& bundle : container->bundles) {
            if (!bundle || std::find(ids.begin(), ids.end(), bundle->itemId) == ids.end()) continue;
            if (PlayerDataManager::IsHiddenForCurrentProfile(bundle->displayName)) continue;
            // Compares pointers, so this drops only the same bundle object met in two containers.
            // Two objects with equal itemId both pass and are reduced by the caller.
            if (std::find(favoriteDuplicateRemoval.begin(), favoriteDuplicateRemoval.end(), bundle) ==
                favoriteDuplicateRemoval.end())
                favoriteDuplicateRemoval.push_back(bundle);
        }
    }
}

void MyFavorites::duplicateRemovalFavoriteScene(const std::vector<std::string>& ids, engine::RectTransform* parent) {
    SpawnFavorites(ids);
    std::vector<std::shared_ptr<QX::CatalogBundle>> unique;
    for (const auto& bundle : favoriteDuplicateRemoval) {
        // The first bundle of each itemId wins: ids a, b, a give the bundles for a and b, in that
        // order.
        const bool seen =
            std::any_of(unique.begin(), unique.end(), [&](const auto& b) { return b->itemId == bundle->itemId; });
        if (!seen) unique.push_back(bundle);
    }
    CatalogItemControllerScript* original = tileTemplate.Get();
    if (!original || !parent) return;
    for (const auto& bundle : unique) {
        CatalogItemControllerScript* tile = engine::Instantiate(original, parent);
        if (!tile) continue;
        tile->gameObject()->SetActive(true);
        tile->AssignComponents(bundle, false, 0);
        tile->ScaleItem(kTileScale);
        tiles_.emplace_back(tile);
    }
}
