#pragma once
// SynopsisScreen: the synopsis page of the single-scene story menu: one story's title, description and
// cover with the buttons that download and start it: the download-or-play button (books and games), the
// play and download pair (videos) or a collapsible list of chapter buttons with play and download-all
// (multi-part stories). The router calls Initialise each time it opens the page.
//
// - Writes "CurrentStoryName" and "CurrentStoryType" on Initialise; the play button resumes the chapter
//   stored under "AudioBook::LastTrack::" + id (a stored track outside the chapter list starts chapter 1).
// - Chapter buttons are pooled (index = chapter) and re-initialised for each story.
// - Download-all fetches the chapters one at a time in order, skipping those downloaded or downloading
//   and passing over one that fails; afterwards the button shows again unless every chapter is in. It
//   belongs to its story: Initialise for any story stops it, so it never starts a download for the
//   chapters of the next story, and a second one never runs beside it. Leaving the page alone does not
//   stop it.
// - The cover comes from <app data>/<item id>_Icon.bytes, else (connected) from the small-download queue,
//   which caches it; meanwhile the thumbnail keeps its old sprite, tinted.
// - Instance is the page enabled last. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/engine/ResetRegistry.h"

class Story;
class StoryButton_Downloadable_Content;
class StoryButton_Downloadable_Story;
class StoryButton_PlayVideo;

namespace engine {
class AudioClip;
class GameObject;
class Image;
class RichTextLabel;
class Text;
class Transform;
}  // namespace engine

class SynopsisScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kNoStory = "Story == NULL";
    static constexpr const char* kCurrentStoryNameKey = "CurrentStoryName";
    static constexpr const char* kCurrentStoryTypeKey = "CurrentStoryType";
    static std::string LastTrackKey(const std::string& storyID) { return "AudioBook::LastTrack::" + storyID; }

    SynopsisScreen() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SynopsisScreen> Instance;

    engine::Ref<engine::Transform> storyParts;
    engine::Ref<StoryButton_Downloadable_Content> chapterTemplate;
    engine::Ref<engine::GameObject> playButtonForAudioBook;
    engine::Ref<engine::GameObject> chaptersButton;
    engine::Ref<engine::GameObject> DownloadAllButton;
    engine::Ref<engine::GameObject> Bookmark;
    engine::Ref<engine::Image> chaptersButtonArrow;
    engine::Ref<engine::AudioClip> chaptersSfx;
    engine::Ref<engine::Text> storyTitle;
    engine::Ref<engine::RichTextLabel> storyDescription;
    engine::Ref<engine::Image> thumbnail;
    engine::Ref<StoryButton_Downloadable_Story> downloadButton;
    engine::Ref<StoryButton_PlayVideo> videoButton;
    std::vector<engine::Ref<StoryButton_Downloadable_Content>> storyContentButtons;

    std::shared_ptr<Story> story;
    bool chapterButtonsVisible = false;
    bool isDownloadingAll = false;

    void Initialise(std::shared_ptr<Story> newStory);
    void InitialiseButtons();
    void UpdateCurrentStoryData();
    bool IsAllContentsIsDownloaded() const;
    std::string GetIconFilePath() const;
    std::string currentStoryName() const;
    std::string currentStoryType() const;

    void OnChaptersButtonClicked();
    void OnPlayButtonClicked();
    void OnDownloadAllButtonClicked();

    static void ResetForTests() { Instance = {}; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetArrow(bool open);
    void LoadCover();
    void StopDownloadAll();

    engine::TaskHandle downloadAll_;
};

inline const engine::ResetRegistration registerSynopsisScreenReset{engine::ResetStage::AppManagers, "SynopsisScreen",
                                                                   &SynopsisScreen::ResetForTests};
