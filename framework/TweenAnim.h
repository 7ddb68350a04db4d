#pragma once
// TweenAnim: the base of the small show/hide animations that screens put on panels and backgrounds
// (ImageFadeAnim, ShowHideRectTransformMoveAnim, ShowHideScaleAnim). They run on the tween library and
// are independent of Popup.
//
// - Show and Hide start the animation at once; the subclass says what moves, whether the delays apply
//   and whether the callback (which may be empty) runs when it ends. A new Show or Hide takes the part
//   over from one still running, whose callback then never runs; so does destroying the object.
// - autoShowOnStart calls Show with no callback at the component's first frame.
// - MyTransform and MyRectTransform are looked up on first use and kept. An object without a rect
//   transform logs "RectTransform not found on <name>" and the animation that needs one does nothing.
// - Durations and delays are seconds of scaled time. Main thread only.
#include <functional>
#include <memory>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class TweenAnim : public engine::ScriptBehaviour {
public:
    using CompletionCallback = std::function<void()>;

    TweenAnim() { OptOutOfFrameCalls(); }

    float animTime = 0.25f;
    float startingAnimDelay = 0.0f;
    float endingAnimDelay = 0.0f;
    engine::Ease startingEase = engine::Ease::Linear;
    engine::Ease endingEase = engine::Ease::Linear;
    bool autoShowOnStart = false;

    virtual void Show(CompletionCallback callback) = 0;
    virtual void Hide(CompletionCallback callback) = 0;

    engine::Transform* MyTransform();
    // nullptr (logged) when the object has no rect transform.
    engine::RectTransform* MyRectTransform();

    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr const char* kNoRectTransformMessage = "RectTransform not found on ";

protected:
    void Start() override;
    // Kills the animation this component still runs (its callback never comes) and keeps the new one.
    // Only this component's own tween goes: other tweens of the same object play on.
    void TakeOver(std::shared_ptr<engine::Tween> tween);

private:
    engine::Ref<engine::Transform> myTransform_;
    engine::Ref<engine::RectTransform> myRectTransform_;
    std::shared_ptr<engine::Tween> running_;
};
