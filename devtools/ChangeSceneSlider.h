#pragma once
// ChangeSceneSlider: the developer slider that jumps an open panel-step story to the first step of a chosen
// scene. Its object starts hidden (it deactivates itself when it comes alive); when shown it reads the open
// story's step masters (StoryMain) and sets the slider's maximum to their count.
//
// - ChangeScene(value) (wired to the slider's value change): with no step masters nothing happens; else the
//   story's step buttons are shown and, when a master's Scene equals the value (truncated), the sequencer's
//   target and displayed step go to that master's FirstStep. A value matching no scene (or FirstStep 0)
//   leaves the step.
// - Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryStepMaster;
namespace engine {
class Slider;
}

class ChangeSceneSlider : public engine::ScriptBehaviour {
public:
    ChangeSceneSlider() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<StoryStepMaster>> storyMaster;
    engine::Ref<engine::Slider> slider;

    void ChangeScene(float value);
    // The FirstStep of the first master whose Scene is the value truncated; 0 when none.
    std::int32_t GetPanelStep(float value) const;

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
};
