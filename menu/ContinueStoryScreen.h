#pragma once
// ContinueStoryScreen: the story menu's "continue or start again" overlay over the synopsis page. The
// router opens it (ScreenManager::ShowContinuePopup) and then hands it the story it asks about.
//
// - Continue starts the story where it was left ("currentContentResume" "True"); Restart stores the
//   beginning first (page 1, a video's position 0) and starts it with "False". Both record the start
//   type: "Download" for a downloaded story, else "Direct Stream", and send Book_Play with the synopsis
//   page's current story.
// - Close plays its sound and hides the overlay. Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Story;
class SynopsisScreen;

namespace engine {
class AudioClip;
}

class ContinueStoryScreen : public engine::ScriptBehaviour {
public:
    ContinueStoryScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;
    std::shared_ptr<Story> story;
    engine::Ref<SynopsisScreen> synopsisScreen;

    void Initialise(std::shared_ptr<Story> newStory) { story = std::move(newStory); }
    void ContinueButtonPressed();
    void RestartButtonPressed();
    void OnClosePressed();

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void StartStory(bool resume);
};
