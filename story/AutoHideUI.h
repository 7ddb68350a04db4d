#pragma once
// AutoHideUI: fades the in-story overlay out and in. For a picture book it hides the overlay 2.8 s after
// the book opens and then each ToggleHide shows or hides it; for all other content the overlay stays shown.
//
// - Fades take 1.1 s on the canvas group of its object; a hidden overlay's buttons are disabled.
// - The first ToggleHide after DragStarted does nothing (a page drag is not a tap on the page).
// - HideUI(isTrue) fades and switches the buttons without changing isHide.
// - With the single-scene menu's StoryManager present, its story-loaded and story-unloading events decide;
//   otherwise the selected catalog bundle does, on the first frame. The handlers are removed when the
//   component is destroyed, and the delayed first toggle goes with it.
// - Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
class InGameScreen;
class Story;
class StoryManager;

class AutoHideUI : public engine::ScriptBehaviour {
public:
    static constexpr float kHideDelaySeconds = 2.8f;
    static constexpr float kFadeSeconds = 1.1f;

    AutoHideUI() { OptOutOfFrameCalls(); }

    engine::Ref<InGameScreen> inGameScreen;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isHide = false;
    bool isDragStarted = false;
    bool isAllowHideUI = false;
    std::vector<engine::Ref<engine::Button>> buttons;

    void ToggleHide();
    void DragStarted();
    void HideUI(bool isTrue);
    void EnableButton(bool isTrue);
    void OnStoryLoaded();
    void OnStoryLoaded(const std::shared_ptr<Story>& story);
    void OnStoryStartUnload(const std::shared_ptr<Story>& story);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fade(float alpha);
    void Decide(bool isPicture);

    engine::Ref<StoryManager> storyManager_;
};
