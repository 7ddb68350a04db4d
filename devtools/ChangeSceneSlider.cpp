#include "devtools/ChangeSceneSlider.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/ui/Slider.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StoryMain.h"
#include "story/StoryStepMaster.h"

void ChangeSceneSlider::Awake() {
    RegisterMethods();
    if (!slider) slider = engine::Ref<engine::Slider>(gameObject()->GetComponent<engine::Slider>());
    gameObject()->SetActive(false);
}

void ChangeSceneSlider::OnEnable() {
    StoryMain* story = engine::FindObjectOfType<StoryMain>();
    if (!story) return;
    storyMaster = story->allStepMasters;
    if (engine::Slider* control = slider.Get()) control->SetMaxValue(static_cast<float>(storyMaster.size()));
}

void ChangeSceneSlider::ChangeScene(float value) {
    engine::Debug::LogFormat("ChangeSceneSlider: scene {}", value);
    if (storyMaster.empty()) return;
    SceneNavButtonMaster::Instance()->EnableBoth();
    const std::int32_t step = GetPanelStep(value);
    if (step == 0) return;
    if (engine::StepSequencer* sequencer = engine::StepSequencer::Current()) {
        sequencer->SetTargetStep(step);
        sequencer->SetDisplayedStep(step);
    }
}

std::int32_t ChangeSceneSlider::GetPanelStep(float value) const {
    const auto scene = static_cast<std::int32_t>(value);
    for (const engine::Ref<StoryStepMaster>& master : storyMaster)
        if (const StoryStepMaster* found = master.Get(); found && found->Scene == scene) return found->FirstStep;
    return 0;
}

void ChangeSceneSlider::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<ChangeSceneSlider>("ChangeScene", &ChangeSceneSlider::ChangeScene);
    (void)registered;
}

void ChangeSceneSlider::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("slider", slider);
}
