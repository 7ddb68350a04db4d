#pragma once
// SceneNavButtonMaster: the content scene's owner of the step navigation buttons (a SingletonScene).
// - buttons: every active StepNavButton of the loaded scenes, collected once when it wakes; buttons that
//   are inactive then, or made later, are never shown or hidden by it.
// - Show/hide by direction walks the buttons in order; a failure is logged and ends the walk.
//   EnableBoth shows the forward, then the backward buttons; DisableBoth hides backward, then forward.
// - subscenesButton: keys "scene_subscene" of subscenes whose buttons were hidden once; it only grows.
// - GetStepNavButton: the first button (any serves: ChangeStep does not depend on the button), or null.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "story/SingletonScene.h"
#include "story/StepNavButton.h"

class SceneNavButtonMaster : public PLVRFramework::SingletonScene<SceneNavButtonMaster> {
public:
    SceneNavButtonMaster() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<StepNavButton>> buttons;
    std::vector<std::string> subscenesButton;

    StepNavButton* GetStepNavButton() const;
    void EnableForward() { internal_ShowButton(StepNavButton::Direction::Forward, true); }
    void DisableForward() { internal_ShowButton(StepNavButton::Direction::Forward, false); }
    void EnableBackward() { internal_ShowButton(StepNavButton::Direction::Backward, true); }
    void DisableBackward() { internal_ShowButton(StepNavButton::Direction::Backward, false); }
    void EnableBoth();
    void DisableBoth();
    void internal_ShowButton(StepNavButton::Direction direction, bool show);

    bool IsSubsceneButtonHasBeenDisable(int scene, int subscene) const;
    void WhitelistSubsceneButton(int scene, int subscene);

protected:
    void Awake() override;
};
