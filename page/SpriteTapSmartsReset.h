#pragma once
// SpriteTapSmartsReset: a caption-timed tap that raises OnSingleTap on its caption steps (no animation test);
// once the narration has completed every tap raises it and, ResetDelay seconds of game time later,
// ResetStateEvent. With AfterCompleteNarration set it ignores every tap.
// Main thread only.
#include "page/SpriteTapSmarts.h"

class SpriteTapSmartsReset : public SpriteTapSmarts {
public:
    float ResetDelay = 0.0f;
    engine::CallList ResetStateEvent{this};

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void ResetState(float delay);

    void Fields(engine::FieldVisitor& visitor) override;
};
