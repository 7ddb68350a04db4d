/*
 * Adds a second route to Action: a flag raised by the narration's completion event lets presses
 * skip the base class's tests.
 */
#include "page/SpriteTapSmarts.h"

#include "story/StoryCaptionSmarts.h"
#include "story/StoryStepMaster.h"

void SpriteTapSmarts::Start() {
    // Without the setting nothing is subscribed here, so the flag keeps its initial false and
    // presses go to the base handler.
    if (!AfterCompleteNarration) return;
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>(true);
    StoryCaptionSmarts* caption = master ? master->Caption() : nullptr;
    if (!caption) return;
    const engine::Ref<SpriteTapSmarts> self(this);
    caption->OnCaptionComplete.AddBound(this, 1, [self] {
        if (self) self->onInteractivePage = true;
    });
}

void SpriteTapSmarts::OnPointerDown(engine::PointerEventData& eventData) {
    if (onInteractivePage)
        Action();
    else
        SpriteTapSmartBase::OnPointerDown(eventData);
}

void SpriteTapSmarts::Fields(engine::FieldVisitor& visitor) {
    SpriteTapSmartBase::Fields(visitor);
    visitor.Field("AfterCompleteNarration", AfterCompleteNarration);
    visitor.Field("OnSingleTap", OnSingleTap);
}
