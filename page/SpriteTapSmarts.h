#pragma once
// SpriteTapSmarts: a caption-timed tap that raises OnSingleTap. With AfterCompleteNarration it reacts to every
// tap, without the step gate or the animation test, once the step master's narration has completed.
// Main thread only.
#include "page/SpriteTapSmartBase.h"
#include "platform/engine/CallList.h"

class SpriteTapSmarts : public SpriteTapSmartBase {
public:
    bool AfterCompleteNarration = false;
    engine::CallList OnSingleTap{this};
    bool onInteractivePage = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Action() override { OnSingleTap.Invoke(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
