#pragma once
// SceneEventsAuto: raises scene events timed to the captions: OnBegin a caption's Delay after its begin,
// OnEnd at its end (see SceneCaptionCallbackAuto).
//
// - stepEventDirection filters begin actions only: a begin from caption p to caption c passes when p < c
//   unless Backward, when p > c unless Forward, never when p == c. End actions always pass.
// - callExitOnStart raises OnEnd once on the first frame, before any caption.
// - OnMoveInRange is wired by scenes but never raised.
// - Main thread only.
#include "platform/engine/CallList.h"
#include "story/SceneCaptionCallbackAuto.h"

class SceneEventsAuto : public SceneCaptionCallbackAuto {
public:
    enum class StepDirection { Any = 0, Forward = 1, Backward = 2 };

    SceneEventsAuto() { OptOutOfFrameCalls(); }

    StepDirection stepEventDirection = StepDirection::Any;
    bool callExitOnStart = false;
    engine::CallList OnBegin{this};
    engine::CallList OnEnd{this};
    engine::CallList OnMoveInRange{this};

    void TriggerActionBegin() override { OnBegin.Invoke(); }
    void TriggerActionEnd() override { OnEnd.Invoke(); }
    std::string EventType() override { return "MIX"; }
    void TriggerOnCaptionBegin(int previousCaptionIndex, int captionIndex) override;
    bool AllowInvoke(int previousCaptionIndex, int captionIndex) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};

template <>
struct engine::EnumNames<SceneEventsAuto::StepDirection> {
    static constexpr std::string_view names[] = {"Any", "Forward", "Backward"};
};
