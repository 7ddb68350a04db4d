#include "story/StoryStepMaster.h"

void StoryStepMaster::StepChanged(std::int32_t previous, std::int32_t current) {
    const bool wasInside = Contains(previous);
    const bool isInside = Contains(current);
    if (!wasInside && isInside)
        OnEnterScene.Invoke();
    else if (wasInside && !isInside)
        OnExitScene.Invoke();
}

void StoryStepMaster::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("FirstStep", FirstStep);
    visitor.Field("LastStep", LastStep);
}
