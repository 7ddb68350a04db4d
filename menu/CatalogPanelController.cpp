/*
 * Builds the home screen's strip of catalog rows and featured blocks, then freezes its layout.
 * Start drives the work: the catalog's home containers and the title data's featured records
 * become children of the content, and only then is the remembered scroll position put back. The
 * scroll position lives in a static of DataControllerSynopsisScene, so OnDestroy can hand it to
 * the next panel. Each row fills itself and may switch itself off, which the final pass over the
 * children has to allow for.
 */
#include "menu/CatalogPanelController.h"

#include <exception>
#include <fmt/format.h>

#include "backend/AnalyticsMaster.h"
#include "backend/FeaturesHomePageDataGroup.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/QXExtensions.h"
#include "menu/CatalogViewControllerScript.h"
#include "menu/FeatureHomePageViewController.h"
#include "menu/FeatureSpineHideAndShow.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"

// list and children_ are not visited, because PopulateChildren fills them at run time.
void CatalogPanelController::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("catalogViewTemplate", catalogViewTemplate);
    v.Field("featureHomePageViewTemplate", featureHomePageViewTemplate);
    v.Field("parent", parent);
}

void CatalogPanelController::Awake() {
    // A second panel waking while the first lives leaves instance alone; once the first is gone,
    // the next to wake takes its place.
    if (!instance.Get()) instance = engine::Ref<CatalogPanelController>(this);
}

void CatalogPanelController::Start() {
    if (engine::GameObject* recommendation = engine::GameObject::FindWithTag("Recommendation"))
        engine::Object::Destroy(recommendation);
    PopulateChildren();
    SetCategoryName();
    DataControllerSynopsisScene::contentSource = "Home";
    if (DataControllerSynopsisScene::firstTime) {
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
            analytics->TrackEvent(AnalyticsEvent(kFirstTimeUseEvent), true);
        DataControllerSynopsisScene::firstTime = false;
    }
    // Done after PopulateChildren, when the content has its final layout. Only x is restored; y
    // keeps its current value.
    if (engine::RectTransform* content = parent.Get())
        content->SetAnchoredPosition({DataControllerSynopsisScene::HomesceneScrollPos, content->anchoredPosition().y});
}

void CatalogPanelController::OnDestroy() {
    if (engine::RectTransform* content = parent.Get())
        DataControllerSynopsisScene::HomesceneScrollPos = content->anchoredPosition().x;
    // Only the panel that holds instance clears it, so destroying a duplicate does not unregister
    // the live one.
    if (instance.Get() == this) instance = {};
}

void CatalogPanelController::PopulateChildren() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    engine::RectTransform* content = parent.Get();
    if (!catalog) return;
    if (!content || !catalogViewTemplate.Get()) {
        engine::Debug::LogError("CatalogPanelController: the panel has no content or row template");
        return;
    }
    list = catalog->Containers();
    std::vector<std::shared_ptr<QX::CatalogContainer>> containers;
    // Filtering comes before the loop so that r counts only containers meant for the home screen;
    // the row index and homepageIndex both refer to this shorter list.
    for (const auto& container : catalog->GetHomeScreenContainers())
        if (container && container->customData.showOnHome) containers.push_back(container);

    std::vector<FeaturesHomePageData> features;
    if (TitleDataManager* titleData = TitleDataManager::SharedManager())
        if (titleData->FeaturesData()) features = *titleData->FeaturesData();
    std::size_t feature = 0;

    for (std::size_t r = 0; r < containers.size(); ++r) {
        const auto& container = containers[r];
        CatalogViewControllerScript* row = nullptr;
        try {
            row = engine::Instantiate(catalogViewTemplate.Get(), content);
            if (row) {
                row->gameObject()->SetActive(true);
                row->PopulateItems(container, static_cast<int>(r));
                children_.emplace_back(row->gameObject());
            }
        } catch (const std::exception& error) {
            engine::Debug::LogError(fmt::format("CatalogPanelController: the row of \"{}\" is left out: {}",
                                                container ? container->displayName : std::string("?"), error.what()));
            // row is still null if the copy itself failed. Otherwise the half-built row is
            // switched off at once, so it takes no place in the layout computed below.
            if (row) {
                row->gameObject()->SetActive(false);
                engine::Object::Destroy(row->gameObject());
            }
        }
        // homepageIndex counts rows from 1: a record with 2 goes after r = 1. If the next record
        // also says 2, it never matches, since r + 1 is already 3. A row that failed or removed
        // itself still counts.
        if (feature < features.size() && features[feature].homepageIndex == static_cast<int>(r) + 1) {
            FeatureHomePageViewController* block = nullptr;
            try {
                if (FeatureHomePageViewController* original = featureHomePageViewTemplate.Get()) {
                    block = engine::Instantiate(original, content);
                    if (block) {
                        block->gameObject()->SetActive(true);
                        const int index = static_cast<int>(feature);
                        block->PopulateItems(features[feature], index, index);
                        children_.emplace_back(block->gameObject());
                    }
                }
            } catch (const std::exception& error) {
                engine::Debug::LogError(
                    fmt::format("CatalogPanelController: featured block {} is left out: {}", feature, error.what()));
                if (block) {
                    block->gameObject()->SetActive(false);
                    engine::Object::Destroy(block->gameObject());
                }
            }
            // The record is used up even when its block failed, so the records after it still get
            // their turn.
            ++feature;
        }
    }

    // The order matters: the layout must be computed while the fitter and layout group are still
    // enabled, then both are turned off to keep the result.
    QXExtensions::ForceUpdateHorizontalLayout(content);
    if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    if (auto* layout = content->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
    for (const auto& child : children_)
        if (engine::GameObject* built = child.Get(); built && built->activeSelf())
            built->AddComponent<FeatureSpineHideAndShow>();
}

void CatalogPanelController::SetCategoryName() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) return;
    // Goes through the catalog's containers, not just those on the home screen. A bundle listed
    // under "A" and later under "B" ends with "B".
    for (const auto& container : catalog->Containers()) {
        if (!container) continue;
        for (const auto& bundle : container->bundles)
            if (bundle) bundle->customData.baseCategory = container->displayName;
    }
}
