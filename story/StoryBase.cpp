#include "story/StoryBase.h"

#include "platform/tasks/Tasks.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"

engine::Transform* PLVRFramework::SingletonSceneHost() {
    StoryBase* base = StoryBase::Instance();
    return base ? base->transform() : nullptr;
}

void StoryBase::Forward() {
    if (StepNavButton* button = SceneNavButtonMaster::Instance()->GetStepNavButton())
        button->ChangeStep(StepNavButton::Direction::Forward);
}

void StoryBase::Backward() {
    if (StepNavButton* button = SceneNavButtonMaster::Instance()->GetStepNavButton())
        button->ChangeStep(StepNavButton::Direction::Backward);
}

void StoryBase::SetupNavUI(engine::ShineEffect* /*shineEffect*/) {}

void StoryBase::OnDestroy() {
    SingletonScene<StoryBase>::OnDestroy();
    engine::Tasks::KillByTag(kDelayedCallbackTag);
}
