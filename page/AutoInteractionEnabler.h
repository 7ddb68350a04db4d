#pragma once
// AutoInteractionEnabler: lets its page part react only while the story lets the child play.
//
// - On its first frame it finds the StoryStepMaster on its object or the nearest one above it and follows
//   that master's subscenes for the life of the scene: an interactive subscene switches on every 2D
//   collider of its object and of the active objects below it, a narrated subscene switches them all off.
// - A subscene raises "interactive" before "narrated", so one that is both ends with the colliders off; one
//   that is neither leaves them as they were.
// - Without a master above it, it logs one warning and never switches anything. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryStepMaster;

class AutoInteractionEnabler : public engine::ScriptBehaviour {
public:
    AutoInteractionEnabler() { OptOutOfFrameCalls(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryStepMaster> master_;
};
