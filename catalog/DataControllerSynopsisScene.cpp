/*
 * Holds the operations on the static browsing state that take more than an assignment: filter
 * changes, scroll positions by title, and the full reset.
 */
#include "catalog/DataControllerSynopsisScene.h"

#include <algorithm>

void DataControllerSynopsisScene::SetCatalogFilter(const std::string& category, bool pressed) {
    auto found = std::find(catalogFilter.begin(), catalogFilter.end(), category);
    if (pressed && found == catalogFilter.end()) catalogFilter.push_back(category);
    // After a push_back the iterator may be invalid, but pressed is then true, so this test stops
    // before using it.
    if (!pressed && found != catalogFilter.end()) catalogFilter.erase(found);
    FilterTap = true;
    // Raised last so that listeners see the updated list, and raised even when the press changed
    // nothing.
    OnButtonTap.Invoke();
}

void DataControllerSynopsisScene::StoreSubcategoryScrollPos(const std::string& title, float position) {
    SubcategoryScrollPos.insert_or_assign(title, position);
}

float DataControllerSynopsisScene::SubcategoryScrollPosFor(const std::string& title) {
    // Uses find because operator[] would insert an entry for a title never stored.
    auto found = SubcategoryScrollPos.find(title);
    return found == SubcategoryScrollPos.end() ? 0.0f : found->second;
}

// Resets member by member, so a new static member needs its own line here or its value carries
// over.
void DataControllerSynopsisScene::ResetForTests() {
    catalogBundle.reset();
    catalogitem.reset();
    audioEpisodes.clear();
    playAudioEpisodeBool = false;
    lastLoadedBundle_.reset();

    contentSource.reset();
    isSynopsisPage = false;
    recommendationContent = false;
    HomesceneScrollPos = 0.0f;
    SubcategoryScrollPos.clear();
    catalogFilter.clear();
    OnButtonTap.Clear();
    FilterTap = false;
    hideContentStaticList.clear();
    favoriteItemList.clear();
    favoriteItemIdList.clear();
    firstTime = false;
    sameSubcategory = false;
    CatalogTitle.reset();
    CatalogContainerIndexToRecommendations = 0;
    catalogBundleName.reset();

    email.reset();
    playFabID.reset();
    registrationType.reset();
    serverTimeValue.reset();
    CurrencyCode.reset();

    lastStep = 0;
    gameScenes = nullptr;
    lastGameScene = nullptr;
    awardpopup = false;
    avatarpopup = false;
    awardPopUpSprite = nullptr;
    avatarPopUpSprite = nullptr;
    AvatarUnlockCriteriaObject.reset();
    AvatarContentTypeItem.reset();
    _awardDisplay.reset();
    RewardsUnlockCriteriaobject.reset();
}
