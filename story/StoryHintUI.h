#pragma once
// StoryHintUI: plays its animator's "Hint" state at the captions its timeline names (begin or end) and,
// with ShowOnComplete, when the scene's last caption completes. A hint asked to play while "Hint" is the
// current state logs "Overlap animation call" and is not restarted. The sprite on its object starts fully
// transparent.
// - Main thread only.
#include "platform/anim/Animator.h"
#include "platform/engine/Ref.h"
#include "story/SceneCaptionCallbackAuto.h"

class StoryHintUI : public SceneCaptionCallbackAuto {
public:
    static constexpr const char* kHintState = "Hint";

    StoryHintUI() { OptOutOfFrameCalls(); }

    bool ShowOnComplete = false;
    engine::Ref<engine::Animator> anim;

    void TriggerActionBegin() override { PlayHintAnimation(); }
    void TriggerActionEnd() override { PlayHintAnimation(); }
    std::string EventType() override { return "HINT"; }
    void PlayHintAnimation();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
};
