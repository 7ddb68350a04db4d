#pragma once
// StoryBase: the content scene's story controls (a SingletonScene): steps the story from code as the first
// step button would (Forward, Backward; games of other kinds call them), and configures the shine of the
// forward step buttons from its settings (SetupNavUI: the NavButtonUI asset in navButtonUI, copied one to one;
// without one the effect keeps its own). Every other per-scene singleton that has to be made
// is placed under StoryBase's object.
// - The picture-book magnifier: waking, it puts a disabled MagnifyingGlass on the camera of the scene's
//   translucent-image source (when there is one). On its first frame, when the content launcher asked for it
//   (DataManager::ShouldRemoveFilter, cleared here), it makes the "FilterRemoval" marker, places a copy of the
//   template "magnifierModule" over the in-story overlay's canvas, hands the lens the module's material and
//   the lens size X 0.16, Y 0.31, and draws the book's and the overlay's canvases through cameras so the lens
//   shows over the page. A failure logs one error and ends the set-up.
// - Destroyed: saves (the base), then kills the tasks tagged "DelayedCallback".
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "story/NavButtonUI.h"
#include "story/SingletonScene.h"

namespace engine {
class ShineEffect;
}
class MagnifyingGlass;

class StoryBase : public PLVRFramework::SingletonScene<StoryBase> {
public:
    static constexpr const char* kDelayedCallbackTag = "DelayedCallback";

    StoryBase() { OptOutOfFrameCalls(); }

    engine::Ref<NavButtonUI> navButtonUI;
    engine::Ref<MagnifyingGlass> magnifyingGlass;

    static constexpr const char* kMagnifierTemplate = "magnifierModule";

    void Forward();
    void Backward();
    void SetupNavUI(engine::ShineEffect* shineEffect);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    // Its own first frame (the picture-book magnifier): no replay registration.
    void Start() override;
    void OnDestroy() override;
};
