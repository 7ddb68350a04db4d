#pragma once
// StoryScene_Panels: the panel-step story scene of a content scene. For now it carries only the two events
// its listeners subscribe to; the step sequencer and the end panel come with the story runtime.
// - OnContentFinish: raised when the sequencer's target step reaches the story's last step.
// - OnContentReplay: raised by the end panel's replay action after the story restarted from page 1.
// - Instance events: a listener subscribes on this component and must unsubscribe before it goes away
//   while the scene lives on. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryScene_Panels : public engine::ScriptBehaviour {
public:
    StoryScene_Panels() { OptOutOfFrameCalls(); }

    engine::Event<> OnContentFinish;
    engine::Event<> OnContentReplay;
};
