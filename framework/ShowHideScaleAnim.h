#pragma once
// ShowHideScaleAnim: grows an object to targetScale and shrinks it to nothing, on its local scale (all
// three axes alike).
// - Show first sets the scale to startingScale when that is not -1 (-1 grows from whatever scale the
//   object has), then scales to targetScale over animTime after startingAnimDelay with startingEase.
//   Hide scales to 0 over animTime after endingAnimDelay with endingEase; the object stays active. Both
//   run the callback, when given, once the scaling has ended.
#include "framework/TweenAnim.h"

class ShowHideScaleAnim : public TweenAnim {
public:
    static constexpr float kKeepCurrentScale = -1.0f;

    float targetScale = 1.0f;
    float startingScale = kKeepCurrentScale;

    void Show(CompletionCallback callback) override;
    void Hide(CompletionCallback callback) override;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void ScaleTo(float scale, float delay, engine::Ease ease, CompletionCallback callback);
};
