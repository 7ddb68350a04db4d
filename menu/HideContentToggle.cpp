/*
 * Keeps a cell's tick image, its flag and the shared selection in step. HideToggle only picks a
 * direction and the two setters do the work. HideContentSpawn::SelectAll calls the same setters,
 * so a manual press and select-all leave the same state. A bundle must be assigned first, as its
 * display name is the entry in the selection.
 */
#include "menu/HideContentToggle.h"

#include <algorithm>

#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

void HideContentToggle::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("downloadTargetImage", downloadTargetImage);
    engine::SpriteRefAccess::Visit(v, "checkDownloaded", checkDownloaded);
    engine::SpriteRefAccess::Visit(v, "emptyDownloaded", emptyDownloaded);
    v.Field("hideContentToggle", hideContentToggle);
}

void HideContentToggle::Awake() {
    static const bool registered =
        engine::MethodRegistry::Register<HideContentToggle>("HideToggle", &HideContentToggle::HideToggle);
    (void)registered;
}

void HideContentToggle::HideToggle() {
    // The flag is changed by the setters, not here, so it also follows a select-all.
    if (hideContentToggle)
        setTickTrueHideContent();
    else
        setTickFalseHideContent();
}

void HideContentToggle::setTickTrueHideContent() {
    engine::Image* image = downloadTargetImage.Get();
    // Returning before the first change leaves image, flag and selection as they were.
    if (!image || !bundle) return;
    image->SetSprite(checkDownloaded.Get());
    hideContentToggle = false;
    auto& selection = DataControllerSynopsisScene::hideContentStaticList;
    if (std::find(selection.begin(), selection.end(), bundle->displayName) == selection.end())
        selection.push_back(bundle->displayName);
    engine::Debug::Log(bundle->displayName + " Un-selected");  // the same line for both, as logs are read
}

void HideContentToggle::setTickFalseHideContent() {
    engine::Image* image = downloadTargetImage.Get();
    if (!image || !bundle) return;
    image->SetSprite(emptyDownloaded.Get());
    hideContentToggle = true;
    auto& selection = DataControllerSynopsisScene::hideContentStaticList;
    // The remaining names keep their order, and a name that is not selected leaves the list
    // unchanged.
    selection.erase(std::remove(selection.begin(), selection.end(), bundle->displayName), selection.end());
    engine::Debug::Log(bundle->displayName + " Un-selected");
}
