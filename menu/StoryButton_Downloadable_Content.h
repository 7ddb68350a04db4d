#pragma once
// StoryButton_Downloadable_Content: one chapter of a multi-part story on the synopsis page: its name, a
// download control with a progress fill and a play (stream) control.
//
// - States: not downloaded (download mark shown, stream button interactable); downloading (mark hidden,
//   DownloadButton enabled, stream button not interactable); downloaded (the mark's parent hidden,
//   DownloadButton disabled, stream button interactable, downloadCompleted set).
// - Initialise(story, content, index) shows that chapter's own state and detaches the completion
//   callback it gave the chapter before, so a pooled button reused for another chapter is not changed
//   when the earlier chapter's download finishes.
// - OnClick: during the download it stops it; else (online) it downloads, offline the no-connection
//   overlay. OnClickNoAudio downloads without the click sound (download-all). OnClickPlay plays from
//   this chapter to the end: from the device when downloaded, else as a stream when online.
// - An exception while sending the analytics event is swallowed; the download still starts.
// - Main thread only.
#include "menu/StoryButton_Downloadable.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StoryButton_Downloadable_Content : public StoryButton_Downloadable {
public:
    engine::Ref<engine::Text> storyNameText;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::Button> StreamButton;
    engine::Ref<engine::Image> DownloadButton;
    bool downloadCompleted = false;

    const std::shared_ptr<StoryContent>& storyContent() const { return storyContent_; }

    void Initialise(std::shared_ptr<Story> newStory, std::shared_ptr<StoryContent> content, int contentNoIndex);
    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override {
        StoryButton::Initialise(std::move(newStory), std::move(newCategoryName));
    }
    void OnClick() override;
    void OnClickNoAudio();
    void OnClickPlay();
    void Stream();
    void Download() override;
    void OnDownloaded() override;
    void Delete() override;
    bool IsDownloading() const override { return storyContent_ && storyContent_->isDownloading; }
    bool IsDownloaded() const override { return storyContent_ && storyContent_->isDownloaded(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetStatusIconShown(bool shown);
    void SetStatusParentShown(bool shown);
    void SetDownloadButtonEnabled(bool enabled);
    void SetStreamInteractable(bool interactable);

    std::shared_ptr<StoryContent> storyContent_;
};
