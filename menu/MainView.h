#pragma once
// MainView: arranges the home screen's collapsible panels (the category sidebar, the notifications panel).
// Opening one collapses the others and shows a blurred background behind it; a tap on that background
// collapses every panel.
//
// - At its first frame every panel of interactableUI reports to OnInteractableUIButtonPressed, and the
//   blur is chosen by the device's graphics memory: highQualityBlurBackground from 2048 MB, else
//   blurBackground; a tap on the chosen blur (its button) is OnBackgroundPressed.
// - OnInteractableUIButtonPressed(isCollapsed, panel): a collapsed panel expands with the blur shown and
//   every other panel collapses; an open one collapses and the blur hides.
// - CanCollapse(): collapses the first open panel (array order) and hides the blur: true; false when all
//   were collapsed. The scene's back action uses it.
// - While enabled it hides the blur on CategoriesView::DisableBlurBG.
// - Main thread only.
#include <vector>

#include "menu/MainViewInteractableChild.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class ImageFadeAnim;

class MainView : public engine::ScriptBehaviour {
public:
    static constexpr int kHighQualityBlurMemoryMb = 2048;

    MainView() { OptOutOfFrameCalls(); }

    engine::Ref<ImageFadeAnim> blurBackground;
    engine::Ref<ImageFadeAnim> highQualityBlurBackground;
    std::vector<engine::Ref<MainViewInteractableChild>> interactableUI;
    engine::Ref<ImageFadeAnim> blurBackgoundToUse;

    bool CanCollapse();
    void OnInteractableUIButtonPressed(bool isCollapsed, MainViewInteractableChild* child);
    void OnBackgroundPressed();
    void DisableBlurBG();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBlur();
};
