#pragma once
// StoryButton_PlayVideo: the play half of a video story on the synopsis page, with its download button.
//
// - Initialise shows the download button only while the video downloads; otherwise the play button.
// - A click plays the video: from the device when downloaded, else as a stream (offline and not
//   downloaded: the no-connection overlay). A stored position ("VideoBook::LastReached::" + id, not 0)
//   on a story that allows continuing asks through the continue overlay first.
// - DownloadVideo swaps in the download button and presses it.
// - Main thread only.
#include "menu/StoryButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class StoryButton_Downloadable_Video;
class SynopsisScreen;

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class StoryButton_PlayVideo : public StoryButton {
public:
    StoryButton_PlayVideo() { OptOutOfFrameCalls(); }

    engine::Ref<SynopsisScreen> synopsisScreen;
    engine::Ref<StoryButton_Downloadable_Video> downloadButton;
    engine::Ref<engine::GameObject> playVideoButton;
    engine::Ref<engine::AudioClip> buttonSfx;

    static std::string LastReachedKey(const std::string& storyID) { return "VideoBook::LastReached::" + storyID; }

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    void OnClick() override;
    void DownloadVideo();
    void UpdateAnalytics();

    void Fields(engine::FieldVisitor& visitor) override;
};
