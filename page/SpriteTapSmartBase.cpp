/*
 * Filters a press twice before Action runs: first by story step, then by what is animating.
 */
#include "page/SpriteTapSmartBase.h"

#include "story/SimpleAnimation.h"

void SpriteTapSmartBase::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (IsActiveAtCurrentStep()) PlayAnimation();
    // With firstStep 3 and two captions the extra step is 3 + 2 = 5, just past caption steps 3 and
    // 4.
    if (OnInteractivePage && firstStep + static_cast<int>(Captions.size()) == CurrentTimelineIndex) PlayAnimation();
}

void SpriteTapSmartBase::PlayAnimation() {
    if (!AllowOverlap && PLVRFramework::SimpleAnimation::IsPlaying()) return;
    // AllowOverlap does not lift this test, unlike in SpriteTapBase, where it skips both.
    if (PLVRFramework::SimpleAnimation::IsPlaying(transform())) return;
    Action();
}

void SpriteTapSmartBase::Fields(engine::FieldVisitor& visitor) {
    SceneCaptionBase::Fields(visitor);
    visitor.Field("AllowOverlap", AllowOverlap);
    visitor.Field("OnInteractivePage", OnInteractivePage);
}
