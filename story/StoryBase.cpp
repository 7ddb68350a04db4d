#include "story/StoryBase.h"

#include "platform/tasks/Tasks.h"
#include "platform/ui/ShineEffect.h"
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

void StoryBase::SetupNavUI(engine::ShineEffect* shineEffect) {
    const NavButtonUI* settings = navButtonUI.Get();
    if (!settings || !shineEffect) return;
    shineEffect->width = settings->Width;
    shineEffect->rotation = settings->Rotation;
    shineEffect->softness = settings->Softness;
    shineEffect->brightness = settings->Brightness;
    shineEffect->highlight = settings->Highlight;
    shineEffect->effectMaterial = settings->EffectMaterial;
    shineEffect->play = settings->Play;
    shineEffect->loop = settings->Loop;
    shineEffect->duration = settings->Duration;
    shineEffect->loopDelay = settings->LoopDelay;
    shineEffect->SetLocation(settings->Location);  // also asks for the redraw
}

void StoryBase::Fields(engine::FieldVisitor& visitor) {
    SingletonScene<StoryBase>::Fields(visitor);
    visitor.Field("navButtonUI", navButtonUI);
}

void StoryBase::OnDestroy() {
    SingletonScene<StoryBase>::OnDestroy();
    engine::Tasks::KillByTag(kDelayedCallbackTag);
}
