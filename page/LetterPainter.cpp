/*
 * Runs a finger-painting page from set-up to completion. OnInit builds the mask and clears the
 * state, then the step range switches painting on and off through SetTouchable. While active,
 * Update turns a held pointer into a stamp through Paint, which refreshes the coverage, and then
 * tests that coverage for completion. Reset puts the page back to unpainted and is also the way a
 * colour change starts over.
 */
#include "page/LetterPainter.h"

#include "framework/GameObjectExtensionMethod.h"
#include "framework/MPInput.h"
#include "page/LetterPainter_ColourButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StoryStepMaster.h"

LetterPainter::LetterPainter() { OptIntoUpdate(); }

// ---- set-up ----

void LetterPainter::OnInit() {
    Initialise();
    // Follows Initialise because it clears the mask made there. Choosing the first colour below
    // resets again, so this call is what covers a page without colour buttons.
    Reset();
    if (!colourButtons.empty()) ChangeColour(colourButtons.front().Get());
    if (!cam) {
        if (auto* master = GetComponentInParent<StoryStepMaster>(true))
            cam = engine::Ref<engine::Camera>(master->Cam());
    }
    if (!drawingAudio)
        drawingAudio =
            engine::Ref<engine::AudioSource>(GameObjectExtensionMethod::GetOrAddComponent<engine::AudioSource>(this));
}

void LetterPainter::Initialise() {
    letterMask_.InitialiseShown(fill.Get(), fillRectTransform.Get(), mask.Get(), outlineCollider.Get());
    // The divisor for the coverage in Paint; it is 0 when there is no fill sprite.
    fillPixelCount = letterMask_.fillPixelCount();
}

void LetterPainter::Reset() {
    letterMask_.Clear();
    // Lets Update complete the page again once enough is repainted.
    completed = false;
    completePercent = 0.0f;
    completePixels = 0;
    startedPainting = false;
    ShowArrowPrompt(true);
    // Raised last, so listeners find the counters and the mask already cleared.
    ResetEvent.Invoke();
}

// Works for a button outside colourButtons too: it is highlighted and every listed one is
// unhighlighted. Choosing the current colour again also clears the painting.
void LetterPainter::ChangeColour(LetterPainter_ColourButton* colourButton) {
    if (!colourButton) return;
    colourButton->Highlight();
    for (auto& button : colourButtons)
        if (button && button.Get() != colourButton) button->Unhighlight();
    Reset();
    if (outline) outline->SetColor(colourButton->colour);
    if (fill) fill->SetColor(colourButton->colour);
    // The engine's masks clip to rectangles, so the painted pixels carry the colour themselves.
    if (mask) mask->SetColor(colourButton->colour);
}

void LetterPainter::ShowArrowPrompt(bool isTrue) {
    // With ShowArrow off the prompt is left as the scene has it, neither shown nor hidden.
    if (ShowArrow && arrowPrompt) arrowPrompt->SetActive(isTrue);
}

// ---- the step range ----

void LetterPainter::OnStepRangeEnter() {
    // The delayed call can come after the page is gone, so it tests this reference first.
    engine::Ref<LetterPainter> self(this);
    engine::Tweens::DelayedCall(kActivationDelaySeconds, [self] {
        if (self) self->SetTouchable(true);
    });
}

void LetterPainter::OnStepRangeExit() { SetTouchable(false); }

// The flag gates Update, and the collider gates the touch test that Update makes. They change
// together so that a page outside its step neither paints nor catches the pointer.
void LetterPainter::SetTouchable(bool touchable) {
    isActive = touchable;
    if (outlineCollider) outlineCollider->SetEnabled(touchable);
}

// ---- painting ----

void LetterPainter::Update() {
    if (!isActive) return;
    if (auto* sequencer = engine::StepSequencer::Current(); sequencer && sequencer->InTransition()) return;
    if (MPInput::GetTouched()) {
        const engine::Vector2 p = MPInput::GetTouchLocation();
        // Movement since the last frame with a touch. lastPos is updated even when the pointer is
        // off every collider, so coming back onto the letter is measured from the frame before.
        delta = p - lastPos;
        if (auto position = LetterMask::TouchOnLetter(cam.Get(), outlineCollider.Get())) {
            Paint(*position);
            // Adds up the time spent painting, moving or not, and returns to 0 only when a still
            // frame finds it above 0.5 s.
            t += engine::Time::deltaTime();
            if (delta.Magnitude() > 0.1f) {
                if (drawingAudio && !drawingAudio->isPlaying()) drawingAudio->Play();
            } else if (t > 0.5f) {
                if (drawingAudio) drawingAudio->Stop();
                t = 0.0f;
            }
        } else if (drawingAudio) {
            drawingAudio->Stop();
        }
        lastPos = p;
    }
    if (MPInput::GetTouchEnded() && drawingAudio) drawingAudio->Stop();
    // Tested outside the touch branch, so lifting the finger does not delay it. At the default
    // 0.9, a letter of 1000 paintable pixels completes once 900 are painted.
    if (!completed && completePercent >= requiredCompletePercent) Complete();
}

void LetterPainter::Paint(engine::Vector2 touchPosition) {
    // The first stamp hides the prompt even if it lands off the letter and paints nothing.
    if (!startedPainting) {
        startedPainting = true;
        ShowArrowPrompt(false);
    }
    completePixels += letterMask_.Stamp(brushTexture.Get(), touchPosition);
    completePercent =
        fillPixelCount > 0 ? static_cast<float>(completePixels) / static_cast<float>(fillPixelCount) : 0.0f;
}

void LetterPainter::Complete() {
    // Stops Update from calling this again on the next frame. The method itself does not test the
    // flag, so a direct call by name always runs it in full.
    completed = true;
    if (letterSoundAudio) letterSoundAudio->Play();
    engine::Ref<LetterPainter> self(this);
    // Resetting the page during the delay does not cancel this call.
    engine::Tweens::DelayedCall(kCompleteEventDelaySeconds, [self] {
        if (self) self->onComplete.Invoke();
    });
    if (auto* buttons = SceneNavButtonMaster::Instance()) buttons->EnableBoth();
}

// ---- fields ----

void LetterPainter::Fields(engine::FieldVisitor& visitor) {
    // Base fields come first. The pixel counts and startedPainting are not visited, because
    // Initialise and Reset set them when the page comes alive.
    PuzzleBase::Fields(visitor);
    visitor.Field("ShowArrow", ShowArrow);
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
    visitor.Field("colourButtons", colourButtons);
    visitor.Field("onComplete", onComplete);
    visitor.Field("drawingAudio", drawingAudio);
    visitor.Field("completePercent", completePercent);
    visitor.Field("completed", completed);
    visitor.Field("isActive", isActive);
}

void LetterPainter::RegisterMethods() {
    using engine::MethodRegistry;
    // A function-local static runs the registrations once, however often this is called. The &&
    // chain stops at the first one that returns false.
    static const bool registered =
        MethodRegistry::Register<LetterPainter>("ChangeColour", &LetterPainter::ChangeColour) &&
        MethodRegistry::Register<LetterPainter>("Reset", &LetterPainter::Reset) &&
        MethodRegistry::Register<LetterPainter>("Complete", &LetterPainter::Complete) &&
        MethodRegistry::Register<LetterPainter>("ShowArrowPrompt", &LetterPainter::ShowArrowPrompt) &&
        MethodRegistry::Register<LetterPainter>("OnStepRangeEnter", &LetterPainter::OnStepRangeEnter) &&
        MethodRegistry::Register<LetterPainter>("OnStepRangeExit", &LetterPainter::OnStepRangeExit) &&
        MethodRegistry::Register<LetterPainter>("Initialise", &LetterPainter::Initialise);
    (void)registered;
}
