/*
 * Flips a cell's tick and keeps a shared static list in step with it. Each of the two button
 * handlers reads its own flag, which says what the next press does, and calls the matching setter;
 * the setter swaps the sprite, inverts the flag and updates the list. One pair stores bundle
 * pointers and marks the bundle, the other stores item ids. assignDownloadBundle has to come
 * first, because the setters change nothing without a bundle.
 */
#include "menu/DownloadImageToggle.h"

#include <algorithm>

#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

void DownloadImageToggle::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("downloadTargetImage", downloadTargetImage);
    engine::SpriteRefAccess::Visit(v, "checkDownloaded", checkDownloaded);
    engine::SpriteRefAccess::Visit(v, "emptyDownloaded", emptyDownloaded);
    v.Field("downloadToggle", downloadToggle);
    v.Field("hideContentToggle", hideContentToggle);
}

void DownloadImageToggle::Awake() {
    // A function-local static is initialised once, so the first cell to wake registers the names
    // and later cells skip it.
    static const bool registered = [] {
        engine::MethodRegistry::Register<DownloadImageToggle>("ToggleDownloadButton",
                                                              &DownloadImageToggle::ToggleDownloadButton);
        engine::MethodRegistry::Register<DownloadImageToggle>("HideContentToggle",
                                                              &DownloadImageToggle::HideContentToggle);
        return true;
    }();
    (void)registered;
}

// With downloadToggle true a press ticks and leaves it false; the next press then unticks and
// leaves it true.
void DownloadImageToggle::ToggleDownloadButton() {
    if (downloadToggle)
        setTicktrue();
    else
        setTickFalse();
}

void DownloadImageToggle::setTicktrue() {
    engine::Image* image = downloadTargetImage.Get();
    // Leaves before the flag is inverted, so a press that can't be carried out does not put flag,
    // sprite and list out of step.
    if (!image || !bundle) return;
    image->SetSprite(checkDownloaded.Get());
    downloadToggle = false;
    auto& selection = DataControllerSynopsisScene::favoriteItemList;
    // The search compares shared pointers, so it is the same bundle object that is kept from
    // entering twice.
    if (std::find(selection.begin(), selection.end(), bundle) == selection.end()) selection.push_back(bundle);
    engine::Debug::Log(bundle->displayName + " selected");
    bundle->customData.selectionDownloaded = true;
}

void DownloadImageToggle::setTickFalse() {
    engine::Image* image = downloadTargetImage.Get();
    if (!image || !bundle) return;
    image->SetSprite(emptyDownloaded.Get());
    downloadToggle = true;
    auto& selection = DataControllerSynopsisScene::favoriteItemList;
    // Removes each entry that points to this bundle and does nothing when there is none.
    selection.erase(std::remove(selection.begin(), selection.end(), bundle), selection.end());
    engine::Debug::Log(bundle->displayName + " Un-selected");
    bundle->customData.selectionDownloaded = false;
}

void DownloadImageToggle::HideContentToggle() {
    if (hideContentToggle)
        setTickTrueHideContent();
    else
        setTickFalseHideContent();
}

void DownloadImageToggle::setTickTrueHideContent() {
    engine::Image* image = downloadTargetImage.Get();
    if (!image || !bundle) return;
    image->SetSprite(checkDownloaded.Get());
    hideContentToggle = false;
    DataControllerSynopsisScene::hideContentStaticList.push_back(bundle->itemId);
    engine::Debug::Log(bundle->displayName + " Un-selected");
}

void DownloadImageToggle::setTickFalseHideContent() {
    engine::Image* image = downloadTargetImage.Get();
    if (!image || !bundle) return;
    image->SetSprite(emptyDownloaded.Get());
    hideContentToggle = true;
    auto& selection = DataControllerSynopsisScene::hideContentStaticList;
    // Takes out one entry only, the first with this id. The test against end is needed because
    // erase must not be given the end iterator.
    if (auto found = std::find(selection.begin(), selection.end(), bundle->itemId); found != selection.end())
        selection.erase(found);
    engine::Debug::Log(bundle->displayName + " Un-selected");
}
