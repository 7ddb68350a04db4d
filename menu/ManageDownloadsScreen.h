#pragma once
// ManageDownloadsScreen: the Manage Downloads page of the story menu: one row per audio or video story
// with media on the device, a tick box per row, select-all and a delete button that asks first
// (ConfirmDelete).
//
// - Rebuilt each time the page is shown, from pooled rows (hidden, reused, never destroyed); reused rows
//   start unticked. A media-only story is listed when any chapter is downloaded; books and games never.
// - The delete button is interactable on showing only when rows are listed; after that it follows the
//   ticks (some listed row ticked). Select-all is on exactly when every listed row is ticked, and sets
//   every listed row.
// - DeleteAllVideoAndAudioStory deletes the ticked rows' stories only (their media and their own bundle
//   keys: StoryManager::ClearCacheSelected), hides those rows and returns to the stories page.
// - Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Story;
class StoryButton_DownloadManagement;

namespace engine {
class AudioClip;
class Button;
class RectTransform;
class Toggle;
class Transform;
}  // namespace engine

class ManageDownloadsScreen : public engine::ScriptBehaviour {
public:
    ManageDownloadsScreen() { OptOutOfFrameCalls(); }

    engine::Ref<StoryButton_DownloadManagement> rowTemplate;
    engine::Ref<engine::Transform> buttonsParent;
    engine::Ref<engine::RectTransform> scrollContentTransform;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::Toggle> toggle;
    std::vector<engine::Ref<StoryButton_DownloadManagement>> downloadedStories;

    static bool IsStoryDownloaded(const Story& story);
    static bool IsVideoOrAudioType(const Story& story);
    StoryButton_DownloadManagement* GetManagementButton();
    void UpdateScrollRect(bool repositionAnchor);
    void OnTogglePressed();
    void ToggleAllDownloadedStories();
    void ShowConfirmationScreen();
    void DeleteAllVideoAndAudioStory();

    // The rows shown now, in list order.
    std::vector<StoryButton_DownloadManagement*> ListedRows() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetDeleteInteractable(bool interactable);
};
