#pragma once
// subcategoryViewControllerScript: one row of a category page ("catalogViewScene"): the titles of one
// subcategory (or of the whole container) as catalog tiles, with a heading that drills down a level.
//
// - When it wakes: the heading button hides, the button on its parent stops being interactable, and
//   DataControllerSynopsisScene::contentSource becomes "Categories" (the tiles report it).
// - PopulateItems(bundles, name) (a whole container): every title the child may see
//   (CatalogViewControllerScript::ShownToChild), no heading.
// - PopulateItems(bundles, name, key) (a subcategory): with 9 or more titles and a visible heading, the
//   heading button shows and leads one level down; such a row shows at most 8 tiles. A leaf row
//   (HideHeading first) shows every title. A row left without a tile destroys itself.
// - Tiles are scaled 1.5 and named after the row (SetContainerData).
// - CatalogViewScene() (the heading, callable by name): pushes the current level on
//   DataManager::subNavigationStackv, makes this row's heading and key the next level, reloads the page.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CatalogItemControllerScript;

class subcategoryViewControllerScript : public engine::ScriptBehaviour {
public:
    static constexpr std::size_t kHeadingMinimum = 9;
    static constexpr int kTilesWithHeading = 8;
    static constexpr float kTileScale = 1.5f;

    subcategoryViewControllerScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Button> headingButton;
    engine::Ref<CatalogItemControllerScript> catalogItemTemplate;
    engine::Ref<engine::RectTransform> parent;
    std::string key;
    bool hideHeadingCheck = false;

    void PopulateItems(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles, const std::string& myClassName);
    void PopulateItems(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles, const std::string& myClassName,
                       const std::string& rowKey);
    void HideHeading() { hideHeadingCheck = true; }
    static bool RegionContentCheck(const QX::CatalogBundle& bundle);
    void CatalogViewScene();

    const std::vector<engine::Ref<CatalogItemControllerScript>>& Tiles() const { return tiles_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool AddTile(const std::shared_ptr<QX::CatalogBundle>& bundle, const std::string& name);
    void RemoveRow();
    void ShowHeadingButton(bool show);

    std::vector<engine::Ref<CatalogItemControllerScript>> tiles_;
};
