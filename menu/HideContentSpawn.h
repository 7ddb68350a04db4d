#pragma once
// HideContentSpawn: the hidden-content screen ("HideContent"): one cell per title the current child has
// hidden (the profile's hideContent holds display names), and the parent's select-all and unhide
// controls.
//
// What a caller must know:
// - Opening (first frame) empties the selection (DataControllerSynopsisScene::hideContentStaticList), so a
//   tick of an earlier visit that no cell shows is never applied; then the cells are built, one a frame.
// - The titles: every catalog bundle, in catalog order, whose display name the child has hidden, each item
//   id once (a title in several containers gets one cell). A hidden name that matches no title gets no
//   cell and stays hidden.
// - SelectAll ticks every cell, the next press unticks every cell. Delete (unhide) takes each selected name
//   once out of the profile's hideContent, empties the selection, rebuilds the cells and saves the profile:
//   to the offline copy without a network (or once the process saves offline), else through the profile
//   store.
// - ButtonCheck: both buttons are interactable exactly while the child has hidden titles.
// - SelectAll, Delete and ButtonCheck are callable by name. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class HideContentToggle;

class HideContentSpawn : public engine::ScriptBehaviour {
public:
    HideContentSpawn() { OptOutOfFrameCalls(); }

    engine::Ref<HideContentToggle> cellTemplate;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Button> selectAllButton;
    engine::Ref<engine::Button> unHideButton;

    std::vector<std::shared_ptr<QX::CatalogBundle>> withoutDuplicateList;
    std::vector<std::shared_ptr<QX::CatalogContainer>> list;
    std::vector<engine::Ref<HideContentToggle>> downloadedBundleList;
    bool selectAll = true;

    void SelectAll();
    void Delete();
    void ButtonCheck();
    engine::Routine HiddenContent(std::vector<std::string> names);
    void SpawnHiddenContent(const std::vector<std::string>& names);
    static bool CheckIfDownloadedItemAvailable(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles,
                                               const std::string& id);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    static std::vector<std::string> HiddenNames();
};
