#pragma once
// SubcategoryPanelScript: the root of a category page ("catalogViewScene"): the container in
// DataManager::CategoryToSubcategoryContainer as horizontal rows of titles, one per subcategory of the
// current level.
//
// What a caller must know:
// - Subcategory keys form a tree by underscores: "A" is on level 0, "A_x" on level 1, "A_x_1" on level 2.
//   FindSubLevel(level, key) lists the keys of that level containing key (in the map's order).
// - At its first frame: the home and back buttons get HomeSwitch and BackSwitch; at a deeper level
//   (DataManager::subLevel above 0, with a subcategory map) the back button shows and PopulateSubLevel
//   builds the level of DataManager::subKey; otherwise PopulateChildren builds the top level and resets the
//   navigation (level 0, empty stack). The page's scroll position for its title is restored, and stored
//   again when the page is destroyed (DataControllerSynopsisScene::SubcategoryScrollPos).
// - A level without deeper keys is a leaf: one row of all its titles, without heading.
// - A key the map lacks (a stored subKey of another container) skips that row with one log line; the
//   other rows are built.
// - HomeSwitch: level 0, "HomeScene". BackSwitch: one level up (the top once the stack is short), then the
//   page again. Both play the tap sound.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class subcategoryViewControllerScript;

class SubcategoryPanelScript : public engine::ScriptBehaviour {
public:
    SubcategoryPanelScript() { OptOutOfFrameCalls(); }

    engine::Ref<subcategoryViewControllerScript> subcategoryViewTemplate;
    engine::Ref<subcategoryViewControllerScript> _subcategoryViewController;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> backButton;

    engine::Routine PopulateChildren();
    engine::Routine PopulateSubLevel(std::string key, int level);
    static std::vector<std::string> FindSubLevel(int level, const std::string& key);
    void HomeSwitch();
    void BackSwitch();

    // The rows built, in order (destroyed rows read absent).
    const std::vector<engine::Ref<subcategoryViewControllerScript>>& Rows() const { return rows_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    subcategoryViewControllerScript* CreateRow();
    void SetTitle(const std::string& title);
    void Relayout();

    std::vector<engine::Ref<subcategoryViewControllerScript>> rows_;
};
