/*
 * Picks the catalog titles that share enough containers with the selected one and builds a tile
 * for each. Start subscribes SimilarItemsSpawn to onPopulateEnd and runs PopulateFavorites, which
 * filters and counts the candidates, then raises the event. The two halves meet in similarBundles
 * and in the count stored on each bundle, which the spawning half sorts by.
 */
#include "menu/SimilarItemList.h"

#include <algorithm>

#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/EnableButtonAfterDelay.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogViewControllerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/Instantiate.h"

namespace {
constexpr std::uintptr_t kSpawnTag = 0x5349;
}

void SimilarItemList::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tileTemplate", tileTemplate);
    visitor.Field("panel", panel);
}

void SimilarItemList::Start() {
    const engine::Ref<SimilarItemList> self(this);
    // Subscribed before the coroutine starts, because PopulateFavorites raises the event ahead of
    // its first wait and a later listener would miss it.
    onPopulateEnd.AddBound(this, kSpawnTag, [self] {
        if (SimilarItemList* list = self.Get()) list->SimilarItemsSpawn();
    });
    StartCoroutine(PopulateFavorites());
}

void SimilarItemList::OnDestroy() { onPopulateEnd.RemoveAllBound(this); }

bool SimilarItemList::RegionContentCheck(const QX::CatalogBundle& bundle) {
    return CatalogViewControllerScript::RegionContentCheck(bundle);
}

// Gives an empty list when there is no catalog manager. A container is named once per matching
// bundle, so repeats are kept and weigh in the pair count.
std::vector<std::string> SimilarItemList::ContainersHolding(const std::string& displayName) const {
    std::vector<std::string> names;
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) return names;
    for (const auto& container : catalog->Containers()) {
        if (!container) continue;
        for (const auto& bundle : container->bundles)
            if (bundle && bundle->displayName == displayName) names.push_back(container->displayName);
    }
    return names;
}

// Replaces the name list with this candidate's; PopulateFavorites reads it straight after the
// call, before the next candidate overwrites it.
void SimilarItemList::SpawnSimilarItems(const QX::CatalogBundle& bundle) {
    similarCategoriesListindex = ContainersHolding(bundle.displayName);
}

engine::Routine SimilarItemList::PopulateFavorites() {
    categoriesListindex.clear();
    similarCategoriesListindex.clear();
    similarBundles.clear();
    duplicateRemoval.clear();
    const std::shared_ptr<QX::CatalogBundle> current = DataControllerSynopsisScene::catalogBundle;
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (current && catalog) {
        categoriesListindex = ContainersHolding(current->displayName);
        const bool musicOff = ZorlaAppManager::MusicStatus() == MusicStatus::Off;
        for (const auto& container : catalog->Containers()) {
            if (!container) continue;
            for (const auto& candidate : container->bundles) {
                if (!candidate || !RegionContentCheck(*candidate)) continue;
                // Only an explicit Off leaves music titles out; any other status lets them
                // through.
                if (candidate->customData.isContainMusic && musicOff) continue;
                if (PlayerDataManager::IsHiddenForCurrentProfile(candidate->displayName)) continue;
                // This walks the whole catalog again, so the filters above spare rejected titles
                // that scan.
                SpawnSimilarItems(*candidate);
                similarCount = 0;
                // Repeats multiply: with A, A, B for the selected title and A, B, B for the
                // candidate, each A finds one match and B finds two, giving 4, which passes the
                // minimum of 3.
                for (const std::string& mine : categoriesListindex)
                    similarCount += static_cast<int>(
                        std::count(similarCategoriesListindex.begin(), similarCategoriesListindex.end(), mine));
                if (similarCount < kMinimumPairs || candidate->displayName == current->displayName) continue;
                // A bundle listed in several containers comes up once for each, so its item id
                // lets only the first through.
                if (std::find(duplicateRemoval.begin(), duplicateRemoval.end(), candidate->itemId) !=
                    duplicateRemoval.end())
                    continue;
                similarBundles.push_back(candidate);
                duplicateRemoval.push_back(candidate->itemId);
                // Written to the shared bundle itself, where the sort in SimilarItemsSpawn reads
                // it.
                candidate->customData.similarCategoryCount = similarCount;
            }
        }
    }
    // Raised even when nothing was selected or found; SimilarItemsSpawn then returns on the empty
    // list.
    onPopulateEnd.Invoke();
    // The co_await is what makes this function a coroutine; no work follows it.
    co_await engine::NextFrame{};
}

void SimilarItemList::SimilarItemsSpawn() {
    if (similarBundles.empty()) return;
    // Stability keeps ties in the order they were found: counts 3, 5, 3 become 5, then the first
    // 3, then the second.
    std::stable_sort(similarBundles.begin(), similarBundles.end(), [](const auto& a, const auto& b) {
        return a->customData.similarCategoryCount > b->customData.similarCategoryCount;
    });
    CatalogItemControllerScript* original = tileTemplate.Get();
    engine::RectTransform* holder = panel.Get();
    if (!original || !holder) return;
    const bool onSynopsis = SceneSwitcher::CurrentScene() == "SynopsisScene";
    // Without a TitleDataManager the wait is 2.5 seconds.
    const float delay =
        TitleDataManager::SharedManager() ? TitleDataManager::SharedManager()->SimilarItemsButtonDelay() : 2.5f;
    for (const auto& bundle : similarBundles) {
        CatalogItemControllerScript* made = engine::Instantiate(original, holder);
        if (!made) continue;
        made->gameObject()->SetActive(true);
        made->AssignComponents(bundle, false, 0);
        if (onSynopsis) {
            // Enabled again so that its delay, set after it was added, is the one it waits.
            auto* gate = made->gameObject()->AddComponent<EnableButtonAfterDelay>();
            gate->SetEnabled(false);
            gate->enableDelay = delay;
            gate->SetEnabled(true);
        }
        // Tiles are appended in display order, and a copy that could not be made has no entry.
        tiles_.emplace_back(made);
    }
}
