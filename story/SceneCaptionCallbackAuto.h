#pragma once
// SceneCaptionCallbackAuto: a caption-timed trigger under a StoryStepMaster, listening to the begin and end
// reports of the master's narration driver. callbackTimeline[i] belongs to Captions[i] (caption i + 1).
//
// - First frame: subscribes TriggerOnCaptionBegin / TriggerOnCaptionEnd (virtual, so overrides take part) to
//   the driver's OnCaptionBegin / OnCaptionEnd; with no master or driver it stays idle. A timeline shorter
//   than Captions logs one content warning naming the object; the missing entries count as all off.
// - Begin of caption c with Captions[c-1] and its Begin set: TriggerActionBegin() after its Delay, as a task
//   tagged "DelayedTrigger" (a step change cancels it); the handle is kept in handlesList and the component
//   registers with the EventsManager once.
// - End of caption c with Captions[c-1] and its End set: TriggerActionEnd() at once.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/tasks/TaskHandle.h"
#include "story/SceneCaptionBase.h"

class StoryCaptionSmarts;

struct CallbackTimeline {
    bool Begin = false;
    float Delay = 0.0f;
    bool End = false;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("Begin", Begin);
        visitor.Field("Delay", Delay);
        visitor.Field("End", End);
    }
};

struct DelayTrigger {
    engine::TaskHandle handle;
    float delay = 0.0f;

    DelayTrigger(engine::TaskHandle handle, float delay) : handle(handle), delay(delay) {}
};

class SceneCaptionCallbackAuto : public SceneCaptionBase {
public:
    static constexpr const char* kDelayTag = "DelayedTrigger";

    std::vector<CallbackTimeline> callbackTimeline;
    std::vector<DelayTrigger> handlesList;

    virtual void TriggerActionBegin() = 0;
    virtual void TriggerActionEnd() = 0;
    virtual std::string EventType() = 0;
    virtual void TriggerOnCaptionEnd(int previousCaptionIndex, int captionIndex);
    virtual void TriggerOnCaptionBegin(int previousCaptionIndex, int captionIndex);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

    // The driver subscribed to on the first frame (absent when idle).
    StoryCaptionSmarts* Driver() const { return driver_.Get(); }

private:
    const CallbackTimeline* TimelineAt(int index) const;

    engine::Ref<StoryCaptionSmarts> driver_;
};
