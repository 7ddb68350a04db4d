#pragma once
// ZQD::GameOrientaion::OrientationPopUpController: the flip-the-phone tip of the audio-book screen. The tip's
// object carries the background image that fades; `popup` is the card that scales in and out.
//
// - EnablePopUpAnim(): the background fades to bgFadeValue over bgFadeduration (linear), then the card scales
//   to 1 over popUpAnimDuration with an overshoot.
// - DisablePopUpAnim() (the tip's button; both are scene-callable by name): the buttons of the tip stop
//   reacting, the card scales to 0, the background fades out, then the current child profile is marked as
//   having seen the tip, saved, and the tip destroyed. A tip destroyed halfway (the screen turned to
//   portrait) is marked by the orientation manager instead.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZQD::GameOrientaion {

class OrientationPopUpController : public engine::ScriptBehaviour {
public:
    OrientationPopUpController();

    engine::Ref<engine::Image> popup;
    float bgFadeValue = 0.6f;
    float bgFadeduration = 0.25f;
    float popUpAnimDuration = 0.3f;

    void EnablePopUpAnim();
    void DisablePopUpAnim();

    // Sets the current child profile's completedOrientaitonTutorial and saves the profile; nothing without a
    // current profile.
    static void MarkTutorialCompleted();

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::GameOrientaion
