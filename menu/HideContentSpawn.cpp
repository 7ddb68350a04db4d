/*
 * Builds cells for the names in the profile's hidden list and takes ticked names out of that list
 * again. Start and Delete both feed HiddenNames into the HiddenContent coroutine, which has
 * SpawnHiddenContent match the names to catalog bundles and then adds the cells. The cells write
 * their ticks to the static selection in DataControllerSynopsisScene, where Delete reads them.
 * SelectAll reaches the cells through downloadedBundleList.
 */
#include "menu/HideContentSpawn.h"

#include <algorithm>

#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/QXExtensions.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/HideContentToggle.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"

void HideContentSpawn::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("cellTemplate", cellTemplate);
    v.Field("panel", panel);
    v.Field("selectAllButton", selectAllButton);
    v.Field("unHideButton", unHideButton);
}

void HideContentSpawn::Awake() {
    // A function-local static runs its initialiser once, on the first Awake, so later instances do
    // not register the names again.
    static const bool registered = [] {
        engine::MethodRegistry::Register<HideContentSpawn>("SelectAll", &HideContentSpawn::SelectAll);
        engine::MethodRegistry::Register<HideContentSpawn>("Delete", &HideContentSpawn::Delete);
        engine::MethodRegistry::Register<HideContentSpawn>("ButtonCheck", &HideContentSpawn::ButtonCheck);
        return true;
    }();
    (void)registered;
}

void HideContentSpawn::Start() {
    // A selection left from an earlier visit is shown by no cell: it must not be applied.
    DataControllerSynopsisScene::hideContentStaticList.clear();
    ButtonCheck();
    StartCoroutine(HiddenContent(HiddenNames()));
}

// Returns a copy, so a build already under way is not disturbed when Delete edits the profile's
// list. No profile, or a profile without a list, counts as nothing hidden.
std::vector<std::string> HideContentSpawn::HiddenNames() {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return profile && profile->hideContent ? *profile->hideContent : std::vector<std::string>{};
}

void HideContentSpawn::ButtonCheck() {
    const bool any = !HiddenNames().empty();
    if (engine::Button* button = selectAllButton.Get()) button->SetInteractable(any);
    if (engine::Button* button = unHideButton.Get()) button->SetInteractable(any);
}

bool HideContentSpawn::CheckIfDownloadedItemAvailable(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles,
                                                      const std::string& id) {
    return std::any_of(bundles.begin(), bundles.end(),
                       [&](const auto& bundle) { return bundle && bundle->itemId == id; });
}

// Starts from an empty result on each call. The id check runs against the bundles already kept, so
// the first occurrence wins: matching ids 7, 9, 7 leave 7 and 9. Two different ids that share a
// hidden display name are both kept.
void HideContentSpawn::SpawnHiddenContent(const std::vector<std::string>& names) {
    withoutDuplicateList.clear();
    CatalogManager* catalog = CatalogManager::SharedManager();
    list = catalog ? catalog->Containers() : std::vector<std::shared_ptr<QX::CatalogContainer>>{};
    for (const auto& container : list) {
        if (!container) continue;
        for (const auto& bundle : container->bundles) {
            if (!bundle || std::find(names.begin(), names.end(), bundle->displayName) == names.end()) continue;
            if (!CheckIfDownloadedItemAvailable(withoutDuplicateList, bundle->itemId))
                withoutDuplicateList.push_back(bundle);
        }
    }
}

// The names are taken by value because the coroutine outlives the statement that starts it, and a
// reference to the temporary from HiddenNames could dangle.
engine::Routine HideContentSpawn::HiddenContent(std::vector<std::string> names) {
    SpawnHiddenContent(names);
    // The loop walks its own copy, because refilling the member during a wait would invalidate the
    // iteration.
    const std::vector<std::shared_ptr<QX::CatalogBundle>> bundles = withoutDuplicateList;
    for (const auto& bundle : bundles) {
        // Looked up again for each cell, since either object may go away during a wait; the build
        // then ends with the cells made so far.
        HideContentToggle* original = cellTemplate.Get();
        engine::RectTransform* holder = panel.Get();
        if (!original || !holder) co_return;
        HideContentToggle* cell = engine::Instantiate(original, holder);
        if (cell) {
            cell->gameObject()->SetActive(true);
            if (auto* tile = cell->gameObject()->GetComponentInChildren<CatalogItemControllerScript>())
                tile->AssignComponents(bundle, true, 0);
            cell->assignDownloadBundle(bundle);
            downloadedBundleList.emplace_back(cell);
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void HideContentSpawn::SelectAll() {
    std::vector<HideContentToggle*> cells;
    for (const auto& ref : downloadedBundleList)
        if (HideContentToggle* cell = ref.Get()) cells.push_back(cell);
    // With no live cell the press ends before the flip below, so the first press after cells
    // appear still ticks.
    if (cells.empty()) return;
    for (HideContentToggle* cell : cells) {
        if (selectAll)
            cell->setTickTrueHideContent();
        else
            cell->setTickFalseHideContent();
    }
    // From true, the first press ticks and leaves false; the second unticks and leaves true.
    selectAll = !selectAll;
}

void HideContentSpawn::Delete() {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    auto& selection = DataControllerSynopsisScene::hideContentStaticList;
    if (profile && profile->hideContent) {
        std::vector<std::string>& hidden = *profile->hideContent;
        for (const std::string& name : selection) {
            // One match is erased per selected name; a name the profile does not hold is skipped.
            auto found = std::find(hidden.begin(), hidden.end(), name);
            if (found != hidden.end()) hidden.erase(found);
        }
    }
    selection.clear();
    // A build still waiting for its next frame must stop before the panel is emptied, or it would
    // go on adding cells for the old names.
    StopAllCoroutines();
    QXExtensions::DestroyAllChildren(panel.Get());
    downloadedBundleList.clear();
    // The new cells start unticked, so the next select-all press has to tick.
    selectAll = true;
    // HiddenNames must be read after the erasures above, or the unhidden titles would get cells
    // again.
    StartCoroutine(HiddenContent(HiddenNames()));
    ButtonCheck();
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable ||
        OfflineDataManager::UseOfflineData) {
        if (const engine::Status saved = OfflineDataManager::UpdateCurrentlySelectedProfile(); !saved)
            engine::Debug::LogError("HideContentSpawn: the offline profile copy was not written: " + saved.error());
    } else {
        PlayerDataManager::SetCurrentPlayerProfileData();
    }
}
