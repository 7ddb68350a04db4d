#pragma once
// StoryBase: the content scene's story controls (a SingletonScene): steps the story from code as the first
// step button would (Forward, Backward; games of other kinds call them), and configures the shine of the
// forward step buttons from its settings (SetupNavUI). Every other per-scene singleton that has to be made
// is placed under StoryBase's object.
// - Destroyed: saves (the base), then kills the tasks tagged "DelayedCallback".
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "story/SingletonScene.h"

namespace engine {
class ShineEffect;
}

class StoryBase : public PLVRFramework::SingletonScene<StoryBase> {
public:
    static constexpr const char* kDelayedCallbackTag = "DelayedCallback";

    StoryBase() { OptOutOfFrameCalls(); }

    void Forward();
    void Backward();
    // Copies the scene's shine settings into a forward button's effect; without settings (the settings
    // asset comes with the story UI utilities) the effect keeps its own.
    void SetupNavUI(engine::ShineEffect* shineEffect);

protected:
    // Its own first frame (the picture-book magnifier comes with the magnifier): no replay registration.
    void Start() override {}
    void OnDestroy() override;
};
