#pragma once
// StoryBase: the content scene's story controls (a SingletonScene): steps the story from code as the first
// step button would (Forward, Backward; games of other kinds call them), and configures the shine of the
// forward step buttons from its settings (SetupNavUI: the NavButtonUI asset in navButtonUI, copied one to one;
// without one the effect keeps its own). Every other per-scene singleton that has to be made
// is placed under StoryBase's object.
// - Destroyed: saves (the base), then kills the tasks tagged "DelayedCallback".
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "story/NavButtonUI.h"
#include "story/SingletonScene.h"

namespace engine {
class ShineEffect;
}

class StoryBase : public PLVRFramework::SingletonScene<StoryBase> {
public:
    static constexpr const char* kDelayedCallbackTag = "DelayedCallback";

    StoryBase() { OptOutOfFrameCalls(); }

    engine::Ref<NavButtonUI> navButtonUI;

    void Forward();
    void Backward();
    void SetupNavUI(engine::ShineEffect* shineEffect);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Its own first frame (the picture-book magnifier comes with the magnifier): no replay registration.
    void Start() override {}
    void OnDestroy() override;
};
