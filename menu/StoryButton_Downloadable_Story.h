#pragma once
// StoryButton_Downloadable_Story: the download-or-play button of a book or game on the synopsis page.
//
// - Not downloaded: the download sprite; a click (online) downloads when the app is new enough (the
//   story's minVersionRequired against ZorlaManager::Version, its minAppVersionRequired against the
//   installed version), else opens UpdateVersion; offline it opens the no-connection overlay and never
//   starts a download. Downloading: a click does nothing. Downloaded: the play sprite; a click continues
//   through the continue overlay when the story has a resume page above 1 and allows continuing, else
//   starts the story from the beginning.
// - Initialise detaches the button from the story it showed before: a download of that story finishing
//   later no longer changes this button.
// - The bookmark shows when the story has a resume page other than 1 and allows continuing.
// - Main thread only.
#include "menu/StoryButton_Downloadable.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class StoryButton_Downloadable_Story : public StoryButton_Downloadable {
public:
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::GameObject> bookmark;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Sprite> downloadSprite;
    engine::Ref<engine::Sprite> playSprite;
    engine::Ref<engine::Sprite> downloadingSprite;

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    void OnClick() override;
    void Download() override;
    void OnDownloaded() override;
    void OnConnectionLost() override;
    void Delete() override;
    void OnContentDeleted();

    // Whether this app may download the story (both version rules).
    static bool AppIsNewEnoughFor(const Story& story);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override { FollowStoryProgress(true); }

private:
    void SetButtonSprite(engine::Sprite* sprite);
};
