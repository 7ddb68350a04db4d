/*
 * Runs the popup as a chain of tweens and fills its texts. Enabling it fades the backdrop and then
 * scales up the body; OK plays this backwards and ends by destroying the object. The texts come
 * either from SetData, with ready values, or from SetDescription, which looks them up when
 * DenManager::BackgroundIndex fires.
 */
#include "rewards/UnlockBackgroundsPopUp.h"

#include <fmt/format.h>

#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenManager.h"

void UnlockBackgroundsPopUp::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popUp", popUp);
    visitor.Field("description", description);
    visitor.Field("titleText", titleText);
    visitor.Field("progress", progress);
    visitor.Field("okButton", okButton);
}

// The numbers are printed as given: 3 of 5 becomes "( 3/5 )", and progress beyond the target is
// not cut off.
std::string UnlockBackgroundsPopUp::ProgressText(int progressCount, int target) {
    return fmt::format("( {}/{} )", progressCount, target);
}

void UnlockBackgroundsPopUp::Awake() {
    if (engine::Button* button = okButton.Get()) {
        engine::Ref<UnlockBackgroundsPopUp> self(this);
        button->onClick.AddListener([self] {
            if (UnlockBackgroundsPopUp* alive = self.Get()) alive->OnPressOkButton();
        });
    }
}

void UnlockBackgroundsPopUp::OnEnable() {
    DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::TapOnLockedToyBackgroundSound);
    // Drops a subscription still held, so one tap never fills the texts twice.
    if (subscribed_) DenManager::BackgroundIndex.Remove(token_);
    engine::Ref<UnlockBackgroundsPopUp> self(this);
    token_ = DenManager::BackgroundIndex.Add([self](int index) {
        if (UnlockBackgroundsPopUp* alive = self.Get()) alive->SetDescription(index);
    });
    subscribed_ = true;
    engine::GameObject* body = popUp.Get();
    // The body starts at scale zero because the tween in showBody grows it from its current scale
    // to 1.
    if (body) {
        body->SetActive(false);
        body->transform()->SetLocalScale({0, 0, 0});
    }
    engine::Image* backdrop = gameObject()->GetComponent<engine::Image>();
    engine::Ref<engine::GameObject> bodyRef(body);
    auto showBody = [bodyRef] {
        if (engine::GameObject* alive = bodyRef.Get()) {
            alive->SetActive(true);
            engine::DOScale(alive->transform(), 1.0f, 0.6f)->SetEase(engine::Ease::OutBack);
        }
    };
    // The body waits for the backdrop's 0.6 s fade; without an Image it appears at once.
    if (backdrop)
        engine::DOFade(backdrop, 0.745f, 0.6f)->OnComplete(showBody);
    else
        showBody();
}

void UnlockBackgroundsPopUp::OnDisable() {
    if (subscribed_) DenManager::BackgroundIndex.Remove(token_);
    subscribed_ = false;
}

void UnlockBackgroundsPopUp::SetData(const std::string& title, const std::string& message, int target,
                                     int progressCount) {
    if (engine::Text* text = titleText.Get()) text->SetText(title);
    if (engine::Text* text = description.Get()) text->SetText(message);
    if (engine::Text* text = progress.Get()) text->SetText(ProgressText(progressCount, target));
}

// Changes the message and progress but leaves the title. An index without a message clears the
// description.
void UnlockBackgroundsPopUp::SetDescription(int index) {
    const auto [message, target] = DenFeatureUnlocking::GetDescription(index, DenRewardType::Background);
    if (engine::Text* text = description.Get()) text->SetText(message.value_or(""));
    if (engine::Text* text = progress.Get())
        text->SetText(ProgressText(DenFeatureUnlocking::GetContentProgress(index, DenRewardType::Background), target));
}

void UnlockBackgroundsPopUp::OnPressOkButton() {
    // The flag is not set back here, so further taps during the closing tweens cannot start a
    // second one.
    if (hasPressed) return;
    hasPressed = true;
    DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::PopupAppearSound);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Ref<engine::Image> backdrop(gameObject()->GetComponent<engine::Image>());
    // Runs after the body has shrunk, so closing takes about 1.2 s with both parts. The Refs let
    // each step stop quietly if the popup is already gone.
    auto fadeOut = [self, backdrop] {
        if (engine::Image* picture = backdrop.Get()) {
            engine::DOFade(picture, 0.0f, 0.6f)->OnComplete([self] {
                if (self.Get()) engine::Object::Destroy(self.Get());
            });
        } else if (self.Get()) {
            engine::Object::Destroy(self.Get());
        }
    };
    if (engine::GameObject* body = popUp.Get())
        engine::DOScale(body->transform(), 0.0f, 0.6f)->SetEase(engine::Ease::InBack)->OnComplete(fadeOut);
    else
        fadeOut();
}
