/*
 * Coordinates the collapsible panels with one shared blur. Start wires every panel and the chosen
 * blur's button to this view; from then on a panel reports its tap and waits for the Expand or
 * Collapse that comes back. The blur is picked once, and every show or hide goes through that
 * pick, which is null until Start has run.
 */
#include "menu/MainView.h"

#include <cstdint>

#include "framework/ImageFadeAnim.h"
#include "menu/CategoriesView.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Button.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x3A1B;
}

void MainView::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("blurBackground", blurBackground);
    v.Field("highQualityBlurBackground", highQualityBlurBackground);
    v.Field("interactableUI", interactableUI);
}

void MainView::Start() {
    const engine::Ref<MainView> self(this);
    // A panel keeps a single listener, so registering here replaces whichever one it had.
    for (const auto& panel : interactableUI)
        if (MainViewInteractableChild* child = panel.Get())
            child->RegisterForClickEvent([self](bool isCollapsed, MainViewInteractableChild* pressed) {
                if (MainView* view = self.Get()) view->OnInteractableUIButtonPressed(isCollapsed, pressed);
            });
    // The limit itself counts as high: 2048 MB takes highQualityBlurBackground, 2047 MB takes
    // blurBackground.
    blurBackgoundToUse = engine::SystemInfo::graphicsMemorySize() >= kHighQualityBlurMemoryMb
                             ? highQualityBlurBackground
                             : blurBackground;
    if (ImageFadeAnim* blur = blurBackgoundToUse.Get())
        if (auto* button = blur->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (MainView* view = self.Get()) view->OnBackgroundPressed();
            });
}

void MainView::OnEnable() {
    const engine::Ref<MainView> self(this);
    CategoriesView::DisableBlurBG.AddBound(this, kHandlerTag, [self] {
        if (MainView* view = self.Get()) view->DisableBlurBG();
    });
}

void MainView::OnDisable() { CategoriesView::DisableBlurBG.RemoveAllBound(this); }

void MainView::ShowBlur() {
    if (ImageFadeAnim* blur = blurBackgoundToUse.Get()) blur->Show(nullptr);
}

void MainView::DisableBlurBG() {
    if (ImageFadeAnim* blur = blurBackgoundToUse.Get()) blur->Hide(nullptr);
}

// isCollapsed is the panel's state before the tap, so true means open it.
void MainView::OnInteractableUIButtonPressed(bool isCollapsed, MainViewInteractableChild* child) {
    if (!child) return;
    if (isCollapsed) {
        child->Expand();
        ShowBlur();
        for (const auto& panel : interactableUI)
            if (MainViewInteractableChild* other = panel.Get(); other && other != child) other->Collapse();
    } else {
        child->Collapse();
        DisableBlurBG();
    }
}

void MainView::OnBackgroundPressed() {
    for (const auto& panel : interactableUI)
        if (MainViewInteractableChild* child = panel.Get()) child->Collapse();
    DisableBlurBG();
}

// Acts as well as answers, one panel per call: with panels collapsed, open, open, the first call
// closes the second panel and returns true, and the next call closes the third.
bool MainView::CanCollapse() {
    for (const auto& panel : interactableUI) {
        MainViewInteractableChild* child = panel.Get();
        if (!child || child->IsCollapsed()) continue;
        child->Collapse();
        DisableBlurBG();
        return true;
    }
    return false;
}
