/*
 * Slides the strip panel between two local heights and keeps the arrow's rotation, the drag
 * manager's slider value, isClicked and the stored preference in step with it. Arrow clicks and
 * the UnHideScroll event both end in Show or Hide, which write that state together. The event
 * subscriptions last from OnEnable to OnDisable. The shown height has to be recorded before the
 * panel first moves, because Show returns to it.
 */
#include "rewards/ScrollAppearanceHandler.h"

#include "platform/engine/Preferences.h"
#include "platform/tween/TransformTweens.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenManager.h"
#include "rewards/DenTutorialManager.h"
#include "rewards/ToysDragManager.h"

void ScrollAppearanceHandler::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("scrollAppear", scrollAppear);
    visitor.Field("panelArrow", panelArrow);
    visitor.Field("subBgButton", subBgButton);
    visitor.Field("yPosition", yPosition);
}

void ScrollAppearanceHandler::Awake() {
    if (engine::Button* arrow = panelArrow.Get()) {
        engine::Ref<ScrollAppearanceHandler> self(this);
        arrow->onClick.AddListener([self] {
            if (ScrollAppearanceHandler* alive = self.Get()) alive->OnClickPanelArrow();
        });
    }
}

void ScrollAppearanceHandler::Start() {
    // The hidden state may already have moved the panel; the shown height is the one it was built with.
    if (!heightRecorded_ && scrollAppear.Get()) panelYPosition = scrollAppear.Get()->scrollInitialPosition.y;
    // Set even without a panel: from here on panelYPosition stays as it is and later enables do
    // not read it again.
    heightRecorded_ = true;
}

void ScrollAppearanceHandler::OnEnable() {
    // The panel fills scrollInitialPosition in its own Awake, so this reading counts on that
    // having run.
    if (ScrollAppearancrManager* panel = scrollAppear.Get(); panel && !heightRecorded_) {
        panelYPosition = panel->scrollInitialPosition.y;
        heightRecorded_ = true;
    }
    // Dropping the old tokens first keeps a repeated enable from subscribing twice and losing the
    // first pair.
    if (subscribed_) {
        ToysDragManager::SliderButtonState.Remove(buttonsToken_);
        DenManager::UnHideScroll.Remove(scrollToken_);
    }
    engine::Ref<ScrollAppearanceHandler> self(this);
    buttonsToken_ = ToysDragManager::SliderButtonState.Add([self](bool enabled) {
        if (ScrollAppearanceHandler* alive = self.Get()) alive->DisableSliderButoon(enabled);
    });
    scrollToken_ = DenManager::UnHideScroll.Add([self] {
        if (ScrollAppearanceHandler* alive = self.Get()) alive->EnableScroll();
    });
    subscribed_ = true;
    if (!engine::Preferences::HasKey(kScrollStateKey)) {
        engine::Preferences::SetInt(kScrollStateKey, 0);
    } else if (engine::Preferences::GetInt(kScrollStateKey, 0) == 1) {
        // Must follow the height recording above. A stored 0 needs no move, since isClicked starts
        // out true.
        Hide(0.2f);
    }
}

void ScrollAppearanceHandler::OnDisable() {
    if (!subscribed_) return;
    ToysDragManager::SliderButtonState.Remove(buttonsToken_);
    DenManager::UnHideScroll.Remove(scrollToken_);
    subscribed_ = false;
}

void ScrollAppearanceHandler::Hide(float seconds) {
    // The state flips at once, not when the tween ends, so a click during the slide turns the
    // strip back.
    isClicked = false;
    if (engine::Button* arrow = panelArrow.Get()) engine::DOLocalRotate(arrow->transform(), {0, 0, 0}, seconds);
    if (ScrollAppearancrManager* panel = scrollAppear.Get()) panel->ButtomScrollMovement(yPosition, seconds);
    ToysDragManager::sliderValue = 0.0f;
    engine::Preferences::SetInt(kScrollStateKey, 1);
}

void ScrollAppearanceHandler::Show(float seconds) {
    isClicked = true;
    if (engine::Button* arrow = panelArrow.Get()) engine::DOLocalRotate(arrow->transform(), {0, 0, 180}, seconds);
    if (ScrollAppearancrManager* panel = scrollAppear.Get()) panel->ButtomScrollMovement(panelYPosition, seconds);
    ToysDragManager::sliderValue = 0.2f;
    engine::Preferences::SetInt(kScrollStateKey, 0);
}

void ScrollAppearanceHandler::OnClickPanelArrow() {
    DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::HideUnhideBarSound);
    DenTutorialManager* tutorial = DenTutorialManager::Instance();
    // isClicked still describes the strip before this click; Hide and Show change it afterwards.
    if (isClicked) {
        if (tutorial) tutorial->StartSliderClickRoutine();
        Hide(0.4f);
    } else {
        if (tutorial) tutorial->EnableSlider();
        Show(0.4f);
    }
}

// Does not look at isClicked: on a strip already shown, it runs the tweens towards the same
// targets again.
void ScrollAppearanceHandler::EnableScroll() { Show(0.4f); }

// The flag is passed straight on, whatever the name suggests: true makes both buttons usable,
// false blocks them.
void ScrollAppearanceHandler::DisableSliderButoon(bool enabled) {
    if (engine::Button* arrow = panelArrow.Get()) arrow->SetInteractable(enabled);
    if (engine::Button* backgrounds = subBgButton.Get()) backgrounds->SetInteractable(enabled);
}
