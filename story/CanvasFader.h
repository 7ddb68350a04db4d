#pragma once
// CanvasFader: shows and hides a UI group with a fade of the canvas group on its object. Scene events call
// its operations.
//
// - Only the direct children of its object are switched on or off; grandchildren keep their own state.
// - EnableChildsThenFadeIn fades from 0 back to the alpha the group had at the call (a group kept at 0.5
//   fades to 0.5, not to 1). DisableChildsAfterFadeOut leaves the children on during the fade and switches
//   them off once it completes. After (or during) such a fade-out the group's alpha is the fade's, so the
//   next EnableChildsThenFadeIn fades back to the alpha the group had before it (not to 0, which would leave
//   the children invisible).
// - A new fade stops the one running (without completing it): a fade-out overtaken by a fade-in never
//   switches the children off afterwards.
// - A fader without a canvas group on its object logs one warning when it comes alive; the fades then do
//   nothing while the children are still switched.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class CanvasGroup;
}

class CanvasFader : public engine::ScriptBehaviour {
public:
    CanvasFader() { OptOutOfFrameCalls(); }

    engine::Ref<engine::CanvasGroup> canvasGroup;

    void EnableChilds();
    void DisableChilds();
    void EnableChildsThenFadeIn(float duration);
    void DisableChildsAfterFadeOut(float duration);
    void FadeIn(float duration);
    void FadeOut(float duration);

protected:
    void Awake() override;

private:
    void SetChildrenActive(bool active);

    bool fadedOut_ = false;
    float alphaBeforeFadeOut_ = 1.0f;
};
