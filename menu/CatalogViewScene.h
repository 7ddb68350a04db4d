#pragma once
// CatalogViewScene: the second category-page builder: every subcategory of the container in
// DataManager::CategoryToSubcategoryContainer as a row (categoryTuple) with a plus button.
// - At its first frame the title shows catalogTitle (AssignTitle), then the container's name once
//   spawnCategories runs; without a container or a subcategory map nothing is built.
// - One row per key in the map's order (a key already shown is not added twice), titled with the key,
//   holding every bundle of the key as a tile. A row of 12 or more tiles shows its first 12 and the plus
//   button (every row counts its tiles alike); a shorter row hides the plus button.
// - The rows' scroll views are linked (ScrollDragLink), each to the row before it: a drag that starts
//   mostly sideways scrolls its row, one that starts mostly up or down goes on to the page.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/engine/ResetRegistry.h"

class CatalogItemControllerScript;
class categoryTuple;

class CatalogViewScene : public engine::ScriptBehaviour {
public:
    static constexpr int kVisibleTiles = 12;

    CatalogViewScene() { OptOutOfFrameCalls(); }

    engine::Ref<CatalogItemControllerScript> _categoryButton;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> _titleText;
    static inline std::string catalogTitle;
    std::vector<std::string> existingCategories;
    engine::Ref<categoryTuple> categoryTupleTemplate;
    engine::Ref<engine::GameObject> scrollerContent;
    std::vector<engine::Ref<categoryTuple>> categoryLists;
    std::vector<engine::Ref<engine::RectTransform>> scrollRects;

    void spawnCategories();
    static void AssignTitle(const std::string& title) { catalogTitle = title; }

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { catalogTitle.clear(); }

protected:
    void Start() override;

private:
    void SetTitle(const std::string& title);
    void LinkRowScrolls();
};

inline const engine::ResetRegistration registerCatalogViewSceneReset{
    engine::ResetStage::AppManagers, "CatalogViewScene", &CatalogViewScene::ResetForTests};
