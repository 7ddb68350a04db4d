#pragma once
// StoryButton_DownloadManagement: one row of the downloads page: the story's name and a tick box. A
// change of the tick box is reported to the page; the row's own delete (OnClick) deletes the story's
// downloads and hides the row.
// - Initialise clears the tick without raising its change, so a reused row never starts ticked.
// - Main thread only.
#include "menu/StoryButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class ManageDownloadsScreen;

namespace engine {
class AudioClip;
class RichTextLabel;
class Toggle;
}  // namespace engine

class StoryButton_DownloadManagement : public StoryButton {
public:
    StoryButton_DownloadManagement() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RichTextLabel> storyNameText;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<ManageDownloadsScreen> manageDownloadsScreen;

    void Initialise(std::shared_ptr<Story> newStory, ManageDownloadsScreen* screen);
    void OnClick() override;
    void OnTogglePressed();
    bool IsTicked() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
