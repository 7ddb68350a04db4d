/*
 * Plays one cycle of a hand animation as a chain in which each step starts the next. PlayTutorial
 * starts the slide and the shrink, the end of the shrink calls Fill, and the end of the fill
 * starts a timed rest that calls SlideOut, which switches the object off. The start position
 * travels through the chain by value, so changing targetPos midway does not move the way out.
 * Callbacks hold a Ref and test it before use.
 */
#include "minigames/PressAndHoldTutorial.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace QX::WordFun {

void PressAndHoldTutorial::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("targetPos", targetPos);
    visitor.Field("defaultScale", defaultScale);
}

void PressAndHoldTutorial::SetDefaultPos(float x, float y, float /*z*/) {
    targetPos = {x, y};
    // -1 stands for "not measured yet". Measuring once matters because a cycle enlarges the
    // object: read mid-cycle, a scale of 1 could come back as 1.25 and the next start would be
    // 1.5625.
    if (defaultScale == -1.0f) defaultScale = transform()->localScale().x;
}

void PressAndHoldTutorial::OnEnable() {
    if (!playing_) PlayTutorial();
}

void PressAndHoldTutorial::PlayTutorial() {
    KillTweens();
    engine::Image* image = GetComponent<engine::Image>();
    if (image) image->SetFillAmount(0.0f);
    if (defaultScale == -1.0f) defaultScale = transform()->localScale().x;
    // A target of (100, 50) gives a start of (130, -150).
    const engine::Vector2 start = targetPos + engine::Vector2(30.0f, -200.0f);
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (rect) rect->SetAnchoredPosition(start);
    const float big = defaultScale * 1.25f;
    transform()->SetLocalScale({big, big, big});
    playing_ = true;  // activating calls OnEnable, which would start a second cycle
    gameObject()->SetActive(true);
    playing_ = false;

    if (rect) engine::DOAnchorPos(rect, targetPos, kStepSeconds)->SetEase(engine::Ease::Linear);
    const engine::Ref<PressAndHoldTutorial> self(this);
    // The next step hangs on the scale, not the slide, so the cycle goes on even when the
    // transform is no RectTransform.
    engine::DOScale(transform(), defaultScale, kStepSeconds)->SetEase(engine::Ease::Linear)->OnComplete([self, start] {
        if (PressAndHoldTutorial* hand = self.Get()) hand->Fill(start);
    });
    if (engine::AudioSource* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void PressAndHoldTutorial::Fill(engine::Vector2 start) {
    const engine::Ref<PressAndHoldTutorial> self(this);
    auto rest = [self, start] {
        PressAndHoldTutorial* hand = self.Get();
        if (!hand) return;
        // The delay is tagged with the component so that KillTweens can find it.
        engine::Tweens::DelayedCall(
            kStepSeconds,
            [self, start] {
                if (PressAndHoldTutorial* alive = self.Get()) alive->SlideOut(start);
            },
            false)
            ->SetTarget(hand);
    };
    if (engine::Image* image = GetComponent<engine::Image>())
        engine::DOFillAmount(image, 1.0f, kStepSeconds)->SetEase(engine::Ease::Linear)->OnComplete(rest);
    else
        engine::Tweens::DelayedCall(kStepSeconds, rest, false)->SetTarget(this);
}

void PressAndHoldTutorial::SlideOut(engine::Vector2 start) {
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetFillAmount(0.0f);
    const engine::Ref<PressAndHoldTutorial> self(this);
    auto hide = [self] {
        if (PressAndHoldTutorial* hand = self.Get()) hand->gameObject()->SetActive(false);
    };
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        engine::DOAnchorPos(rect, start, kStepSeconds)->SetEase(engine::Ease::Linear)->OnComplete(hide);
    else
        engine::Tweens::DelayedCall(kStepSeconds, hide, false)->SetTarget(this);
}

// Three targets, because the delays belong to the component, the slide and scale to the transform,
// and the fill to the image.
void PressAndHoldTutorial::KillTweens() {
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(transform());
    if (engine::Image* image = GetComponent<engine::Image>()) engine::Tweens::Kill(image);
}

void PressAndHoldTutorial::OnDisable() {
    KillTweens();
    if (engine::AudioSource* sound = GetComponent<engine::AudioSource>()) sound->Stop();
}

}  // namespace QX::WordFun
