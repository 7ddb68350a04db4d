#pragma once
// InGameScreen: the in-story overlay of a content scene. For now it carries only what the content-play
// events read; its buttons and panels come with the story runtime.
// - instance: the live overlay; set when it wakes, reads absent once it is destroyed (a Ref), and a second
//   overlay that wakes takes over.
// - currentStoryDuration: the length of the open title in seconds, as the overlay knows it.
// - shouldReplay (static): the overlay asked to replay a game; the synopsis launcher clears it and replays
//   at its first frame.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class InGameScreen : public engine::ScriptBehaviour {
public:
    InGameScreen() { OptOutOfFrameCalls(); }

    static inline engine::Ref<InGameScreen> instance;

    float currentStoryDuration = 0.0f;
    static inline bool shouldReplay = false;

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("currentStoryDuration", currentStoryDuration);
    }

protected:
    void Awake() override { instance = engine::Ref<InGameScreen>(this); }
    void OnDestroy() override {
        if (instance.Get() == this) instance = {};
    }
};
