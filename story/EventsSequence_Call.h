#pragma once
// EventsSequence_Call: a row of SceneAnimationEvent holders stepped forward and back, one per call.
//
// - The index starts before the first holder (First: -1) or past the last (Last: the count), so the first
//   CallNextEvent / CallPreviousEvent invokes the first / last holder.
// - Stepping past an end wraps to the other end with AutoResetIndex_OnOutOfRange; otherwise the index stays
//   on the end holder and, with IgnoreEventCalled_OnOutOfRange (the default), nothing is invoked.
// - Every write of the index raises OnEventChanged(index + 1), the intermediate one before a wrap or clamp
//   included. An invoked step then raises OnCallNextEvent / OnCallPreviousEvent(index + 1).
// - With no holders the index is still written, but nothing is invoked and no step event is raised.
// - An error of an invoked holder is logged and the sequence goes on. Main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/SceneAnimationEvent.h"

class EventsSequence_Call : public engine::ScriptBehaviour {
public:
    enum class SequenceStartIndex { First = 0, Last = 1 };

    EventsSequence_Call() { OptOutOfFrameCalls(); }

    SequenceStartIndex StartOrder = SequenceStartIndex::First;
    bool IgnoreEventCalled_OnOutOfRange = true;
    bool AutoResetIndex_OnOutOfRange = false;
    std::vector<engine::Ref<SceneAnimationEvent>> Events;
    engine::CallListOf<int> OnEventChanged{this};
    engine::CallListOf<int> OnCallNextEvent{this};
    engine::CallListOf<int> OnCallPreviousEvent{this};
    engine::CallList OnReset{this};

    int Index() const { return index; }
    void SetIndex(int value);

    void CallNextEvent();
    void CallPreviousEvent();
    void ResetState();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override { SetIndex(StartIndex()); }

private:
    int StartIndex() const;
    void InvokeAt(int at);

    int index = -1;
};

template <>
struct engine::EnumNames<EventsSequence_Call::SequenceStartIndex> {
    static constexpr std::string_view names[] = {"First", "Last"};
};
