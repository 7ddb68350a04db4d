/*
 * Measures how much of a letter has been traced and fires events as that share grows. Awake makes
 * the mask before Reset clears it, and the step range then opens and closes Update. Each frame
 * Paint adds new pixels to the coverage, which the progress entries and the completion test read
 * straight after. Complete ends those checks until a Reset, though touches go on stamping.
 */
#include "page/LetterPainter_Tracing.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StoryStepMaster.h"

LetterPainter_Tracing::LetterPainter_Tracing() { OptIntoUpdate(); }

// ---- set-up ----

void LetterPainter_Tracing::Awake() {
    if (!cam) {
        if (auto* master = GetComponentInParent<StoryStepMaster>(true))
            cam = engine::Ref<engine::Camera>(master->Cam());
    }
    // Must come before Reset, which clears the mask created here and leaves the pixel total alone.
    Initialise();
    Reset();
}

void LetterPainter_Tracing::Initialise() {
    letterMask_.InitialiseShown(fill.Get(), fillRectTransform.Get(), mask.Get(), outlineCollider.Get());
    fillPixelCount = letterMask_.fillPixelCount();
}

void LetterPainter_Tracing::Reset() {
    letterMask_.Clear();
    completed = false;
    completePercent = 0.0f;
    // Goes back to 0 together with the mask. Were only one cleared, the coverage would no longer
    // match what is on screen.
    completePixels = 0;
    startedPainting = false;
    if (arrowPrompt) arrowPrompt->SetActive(true);
}

void LetterPainter_Tracing::ShowArrowPrompt(bool isTrue) {
    if (arrowPrompt) arrowPrompt->SetActive(isTrue);
}

void LetterPainter_Tracing::OnStepRangeEnter() {
    isActive = true;
    // The touch test needs a collider under the pointer and this one's bounds, so it is switched
    // together with isActive.
    if (outlineCollider) outlineCollider->SetEnabled(true);
}

void LetterPainter_Tracing::OnStepRangeExit() {
    isActive = false;
    if (outlineCollider) outlineCollider->SetEnabled(false);
}

// ---- tracing ----

void LetterPainter_Tracing::Update() {
    if (!isActive) return;
    // Returning here holds back the progress events and the completion test as well as the stamp.
    if (cam && cam->rect().x > 0.1f) return;
    if (auto position = LetterMask::TouchOnLetter(cam.Get(), outlineCollider.Get())) Paint(*position);
    if (completed) return;
    // One stamp can pass several thresholds: going from 0.2 to 0.6 fires entries at 0.3 and 0.5 in
    // the same frame. The coverage is read afresh for each entry, so a listener that calls Reset
    // makes the later ones, and the completion test, see 0.
    for (auto& entry : eventOnProgress) {
        if (!entry.callOnce && completePercent >= entry.progress) {
            // Set before the listeners run, so the entry already counts as fired if one of them
            // leads back here.
            entry.callOnce = true;
            entry.eventToFired.Invoke();
        }
    }
    // Comes after the loop so that entries at or below the completion threshold fire before
    // Complete.
    if (completePercent >= requiredCompletePercent) Complete();
}

// Leaves the arrow prompt alone; hiding it is up to whoever calls ShowArrowPrompt.
void LetterPainter_Tracing::Paint(engine::Vector2 touchPosition) {
    startedPainting = true;
    completePixels += letterMask_.Stamp(brushTexture.Get(), touchPosition);
    // A letter with no paintable pixels stays at 0 instead of dividing by zero.
    completePercent =
        fillPixelCount > 0 ? static_cast<float>(completePixels) / static_cast<float>(fillPixelCount) : 0.0f;
}

void LetterPainter_Tracing::Complete() {
    completed = true;
    if (letterSoundAudio) letterSoundAudio->Play();
    // The flag holds back only the step buttons; the sound and onComplete still happen.
    if (!skipEnableNavButton) {
        if (auto* buttons = SceneNavButtonMaster::Instance()) buttons->EnableBoth();
    }
    // The page may be destroyed within the delay, so the call checks it first. A Reset in that
    // time does not stop onComplete.
    engine::Ref<LetterPainter_Tracing> self(this);
    engine::Tweens::DelayedCall(kCompleteEventDelaySeconds, [self] {
        if (self) self->onComplete.Invoke();
    });
}

// ---- fields ----

void LetterPainter_Tracing::Fields(engine::FieldVisitor& visitor) {
    // The pixel counts and startedPainting are left out, as Awake works them out again.
    PuzzleBase::Fields(visitor);
    visitor.Field("requiredCompletePercent", requiredCompletePercent);
    visitor.Field("mask", mask);
    visitor.Field("fill", fill);
    visitor.Field("outline", outline);
    visitor.Field("brushTexture", brushTexture);
    visitor.Field("fillRectTransform", fillRectTransform);
    visitor.Field("outlineCollider", outlineCollider);
    visitor.Field("cam", cam);
    visitor.Field("letterSoundAudio", letterSoundAudio);
    visitor.Field("arrowPrompt", arrowPrompt);
    visitor.Field("skipEnableNavButton", skipEnableNavButton);
    visitor.Field("onComplete", onComplete);
    visitor.Field("eventOnProgress", eventOnProgress);
    visitor.Field("completePercent", completePercent);
    visitor.Field("completed", completed);
    visitor.Field("isActive", isActive);
}

void LetterPainter_Tracing::RegisterMethods() {
    using engine::MethodRegistry;
    using T = LetterPainter_Tracing;
    // Runs on the first call only, and a registration that returns false skips those after it.
    static const bool registered = MethodRegistry::Register<T>("Reset", &T::Reset) &&
                                   MethodRegistry::Register<T>("Complete", &T::Complete) &&
                                   MethodRegistry::Register<T>("ShowArrowPrompt", &T::ShowArrowPrompt) &&
                                   MethodRegistry::Register<T>("OnStepRangeEnter", &T::OnStepRangeEnter) &&
                                   MethodRegistry::Register<T>("OnStepRangeExit", &T::OnStepRangeExit) &&
                                   MethodRegistry::Register<T>("Initialise", &T::Initialise);
    (void)registered;
}
