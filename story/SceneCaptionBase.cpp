/*
 * Extends the preset component's loaded fields with the caption switches and first step.
 */
#include "story/SceneCaptionBase.h"

#include "platform/engine/RefField.h"

void SceneCaptionBase::Fields(engine::FieldVisitor& visitor) {
    SceneBasicAnimation::Fields(visitor);
    visitor.Field("Captions", Captions);
    visitor.Field("firstStep", firstStep);
}
