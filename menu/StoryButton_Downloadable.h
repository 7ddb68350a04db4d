#pragma once
// StoryButton_Downloadable: the base of the story menu's buttons that download a story or one of its
// media parts: the download mark, a progress fill (0..1) and the synopsis page whose current story names
// the analytics.
//
// - Initialise: progress 0; a download in flight shows its progress; a downloaded story shows itself as
//   such (OnDownloaded). The synopsis page is looked up by the tag "SynopsisScreen" (kept when none).
// - OnConnectionLost drops the shown progress to 0 and opens the no-connection overlay (StoryDownload),
//   whose close returns to the screen under it.
// - UpdateAnalytics: a first play of a story name sends Book_Start once ("Started_" + name), every play
//   Book_Play; a free story adds one to "FreeCount".
// - SendBookDownload: the queueable "book_download" event with the page's current story name and type.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "menu/StoryButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class SynopsisScreen;

namespace engine {
class AudioClip;
class Image;
}  // namespace engine

class StoryButton_Downloadable : public StoryButton {
public:
    static constexpr const char* kFreeCountKey = "FreeCount";
    static constexpr const char* kSynopsisTag = "SynopsisScreen";

    engine::Ref<engine::Image> downloadStatusIcon;
    engine::Ref<engine::Image> progressSlider;
    engine::Ref<SynopsisScreen> synopsisScreen;
    float downloadProgress = 1;

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    virtual void OnDeleteButtonClick() { Delete(); }
    virtual void OnDownloaded();
    virtual void OnConnectionLost();
    virtual void Delete();
    virtual void Download() { ShowDownloadProgress(); }
    virtual bool IsDownloading() const { return story && story->isDownloading; }
    virtual bool IsDownloaded() const { return story && story->isDownloaded; }

    void ShowDownloadProgress();
    void UpdateAnalytics();

    // The synopsis page's current story name and type ("Story == NULL" without a page or story).
    std::string CurrentStoryName() const;
    std::string CurrentStoryType() const;
    void SendBookDownload(const std::string& subContentName) const;
    // Opens the no-connection overlay for a story download; its close shows the screen under it.
    static void ShowNoConnection();
    static void PlayClip(engine::AudioClip* clip);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    StoryButton_Downloadable() = default;
    void SetProgress(float value);
    void FindSynopsisScreen();
    // The shared per-frame follow-up of the story's download (story and video buttons).
    void FollowStoryProgress(bool logLostConnection);
    // Completion callbacks this button hands out run only while their token is the current one, so
    // dropping the token detaches every callback given to an earlier story or chapter.
    std::function<void()> GuardedOnDownloaded();
    void DetachCompletionCallbacks() { completionToken_ = std::make_shared<bool>(true); }
    // Adds OnDownloaded to the story's completion callback, keeping the callbacks already there.
    void AttachToStory();

private:
    std::shared_ptr<bool> completionToken_ = std::make_shared<bool>(true);
};
