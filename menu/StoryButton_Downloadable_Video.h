#pragma once
// StoryButton_Downloadable_Video: the download half of a video story on the synopsis page. Shown while
// the video downloads (or when the child asks to download); hidden again, with the play button shown,
// once the video is on the device.
//
// - Initialise detaches the button from the story it showed before, then attaches to the new story.
// - A click during the download stops it and brings back the play button and the page's download-all
//   button; otherwise (online) it downloads, offline it opens the no-connection overlay.
// - Main thread only.
#include "menu/StoryButton_Downloadable.h"

namespace engine {
class GameObject;
}

class StoryButton_Downloadable_Video : public StoryButton_Downloadable {
public:
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::GameObject> playVideoButton;

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    void OnClick() override;
    void Download() override;
    void OnDownloaded() override;
    void Delete() override;
    void OnContentDeleted() { SetProgress(0); }
    void ResetState() { SetProgress(0); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override { FollowStoryProgress(true); }
};
