#pragma once
// CatalogPanelController: the home screen's horizontally scrolled panel of catalog rows, with the featured
// blocks of the remote configuration between them. Built once per visit of the home screen.
//
// What a caller must know:
// - The first panel to wake is instance (absent once destroyed).
// - At its first frame, in order: destroys an open "Recommendation" object, PopulateChildren,
//   SetCategoryName, sets DataControllerSynopsisScene::contentSource to "Home", sends "First Time Use"
//   once when DataControllerSynopsisScene::firstTime is set, and puts `parent` at the remembered scroll
//   position (DataControllerSynopsisScene::HomesceneScrollPos, 0 on the first visit). Destroying the panel
//   stores the position back (for the process only).
// - PopulateChildren: one row per home container (CatalogManager::GetHomeScreenContainers with showOnHome),
//   and after row r the next featured record when its homepageIndex is r + 1; records are taken strictly
//   in order, so one that no row matches holds back every later one, and at most one block follows a
//   row. A row or block that fails is logged and left out alone; the others are built. Then the layout is
//   computed once and frozen, and every row and block gets a FeatureSpineHideAndShow.
// - SetCategoryName names every bundle after the last container listing it (baseCategory).
// - Main thread only.
#include <memory>
#include <vector>

#include "catalog/CatalogContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/ResetRegistry.h"

class CatalogViewControllerScript;
class FeatureHomePageViewController;

class CatalogPanelController : public engine::ScriptBehaviour {
public:
    static constexpr const char* kFirstTimeUseEvent = "First Time Use";

    CatalogPanelController() { OptOutOfFrameCalls(); }

    static inline engine::Ref<CatalogPanelController> instance;

    engine::Ref<CatalogViewControllerScript> catalogViewTemplate;
    engine::Ref<FeatureHomePageViewController> featureHomePageViewTemplate;
    engine::Ref<engine::RectTransform> parent;
    std::vector<std::shared_ptr<QX::CatalogContainer>> list;

    void PopulateChildren();
    void SetCategoryName();

    // What PopulateChildren built, in panel order (rows and blocks; destroyed rows read absent).
    const std::vector<engine::Ref<engine::GameObject>>& Children() const { return children_; }

    static void ResetForTests() { instance = {}; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> children_;
};

inline const engine::ResetRegistration registerCatalogPanelControllerReset{
    engine::ResetStage::AppManagers, "CatalogPanelController", &CatalogPanelController::ResetForTests};
