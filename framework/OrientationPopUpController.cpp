/*
 * Plays the opening and closing animation of the tip and records that the child has seen it.
 * Opening runs background first, then card; closing runs the same two steps backwards, each tween
 * starting the next from its completion callback. The closing chain ends in MarkTutorialCompleted
 * and the destruction of the tip's object. Callbacks hold engine::Ref handles and look them up
 * again, because the tip can disappear between two steps.
 */
#include "framework/OrientationPopUpController.h"

#include "backend/PlayerDataManager.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"

namespace ZQD::GameOrientaion {

void OrientationPopUpController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popup", popup);
    visitor.Field("bgFadeValue", bgFadeValue);
    visitor.Field("bgFadeduration", bgFadeduration);
    visitor.Field("popUpAnimDuration", popUpAnimDuration);
}

OrientationPopUpController::OrientationPopUpController() {
    // The class has no per-frame work: the tweens and their callbacks drive it.
    OptOutOfFrameCalls();
    // The tip's button calls these by name from the scene.
    static const bool registered = engine::MethodRegistry::Register<OrientationPopUpController>(
                                       "EnablePopUpAnim", &OrientationPopUpController::EnablePopUpAnim) &&
                                   engine::MethodRegistry::Register<OrientationPopUpController>(
                                       "DisablePopUpAnim", &OrientationPopUpController::DisablePopUpAnim);
    (void)registered;
}

void OrientationPopUpController::MarkTutorialCompleted() {
    auto& profiles = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    // Covers no list, an index outside it and an empty slot; nothing is then marked or saved.
    if (!profiles || index < 0 || index >= static_cast<int>(profiles->size()) || !(*profiles)[index]) return;
    (*profiles)[index]->completedOrientaitonTutorial = true;
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void OrientationPopUpController::EnablePopUpAnim() {
    engine::Image* background = GetComponent<engine::Image>();
    // The card and duration are copied out so that scaleIn does not touch this object when the
    // fade ends.
    const engine::Ref<engine::Image> card = popup;
    const float scaleDuration = popUpAnimDuration;
    auto scaleIn = [card, scaleDuration] {
        if (engine::Image* image = card.Get())
            engine::DOScale(image->transform(), 1.0f, scaleDuration)->SetEase(engine::Ease::OutBack);
    };
    // Without a background there is no fade to wait for, so the card scales in at once.
    if (background)
        engine::DOFade(background, bgFadeValue, bgFadeduration)->SetEase(engine::Ease::Linear)->OnComplete(scaleIn);
    else
        scaleIn();
}

void OrientationPopUpController::DisablePopUpAnim() {
    // Done before the first tween so that a second tap cannot start another closing chain.
    for (engine::Button* button : GetComponentsInChildren<engine::Button>()) button->SetInteractable(false);
    const engine::Ref<OrientationPopUpController> self(this);
    auto finish = [self] {
        OrientationPopUpController* tip = self.Get();
        if (!tip) return;
        // Marking comes before Destroy and only if the tip still exists, so an interrupted chain
        // saves nothing here.
        MarkTutorialCompleted();
        engine::Object::Destroy(tip->gameObject());
    };
    auto fadeOut = [self, finish] {
        OrientationPopUpController* tip = self.Get();
        if (!tip) return;
        engine::Image* background = tip->GetComponent<engine::Image>();
        if (background)
            engine::DOFade(background, 0.0f, tip->bgFadeduration)->SetEase(engine::Ease::Linear)->OnComplete(finish);
        else
            finish();
    };
    // A missing card skips its step but still reaches finish through fadeOut, so the tip is marked
    // and removed either way.
    if (engine::Image* card = popup.Get())
        engine::DOScale(card->transform(), 0.0f, popUpAnimDuration)->SetEase(engine::Ease::InBack)->OnComplete(fadeOut);
    else
        fadeOut();
}

}  // namespace ZQD::GameOrientaion
