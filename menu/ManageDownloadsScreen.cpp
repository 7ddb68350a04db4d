/*
 * Shows the downloaded audio and video stories as pooled rows and deletes those that are ticked.
 * OnEnable refills the rows from StoryManager; after that the ticks drive both the delete button
 * and the select-all toggle. A row's active flag is the pool's only record of use: active means
 * listed, inactive means free. Changes made by code to the toggles mostly go through
 * SetIsOnWithoutNotify, so the page's own updates do not come back as taps.
 */
#include "menu/ManageDownloadsScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_DownloadManagement.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace {
// Runs during static initialisation and makes the three handlers callable by name; the chain stops
// at the first Register that yields false.
const bool registered = engine::MethodRegistry::Register<ManageDownloadsScreen>(
                            "ToggleAllDownloadedStories", &ManageDownloadsScreen::ToggleAllDownloadedStories) &&
                        engine::MethodRegistry::Register<ManageDownloadsScreen>(
                            "ShowConfirmationScreen", &ManageDownloadsScreen::ShowConfirmationScreen) &&
                        engine::MethodRegistry::Register<ManageDownloadsScreen>(
                            "DeleteAllVideoAndAudioStory", &ManageDownloadsScreen::DeleteAllVideoAndAudioStory);
}  // namespace

void ManageDownloadsScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("rowTemplate", rowTemplate);
    visitor.Field("buttonsParent", buttonsParent);
    visitor.Field("scrollContentTransform", scrollContentTransform);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("deleteButton", deleteButton);
    visitor.Field("toggle", toggle);
}

void ManageDownloadsScreen::Awake() {
    if (engine::Toggle* all = toggle.Get()) {
        // Captured as a Ref, so a change of the toggle after the page is destroyed finds null and
        // is ignored.
        const engine::Ref<ManageDownloadsScreen> self(this);
        all->onValueChanged.AddListener([self](bool) {
            if (ManageDownloadsScreen* page = self.Get()) page->ToggleAllDownloadedStories();
        });
    }
}

void ManageDownloadsScreen::SetDeleteInteractable(bool interactable) {
    if (engine::Button* button = deleteButton.Get()) button->SetInteractable(interactable);
}

// Filters the pool by the active flag and skips rows whose object is gone, so the pointers
// returned are non-null and meant for immediate use.
std::vector<StoryButton_DownloadManagement*> ManageDownloadsScreen::ListedRows() const {
    std::vector<StoryButton_DownloadManagement*> rows;
    for (const auto& entry : downloadedStories)
        if (StoryButton_DownloadManagement* row = entry.Get(); row && row->gameObject()->activeSelf())
            rows.push_back(row);
    return rows;
}

void ManageDownloadsScreen::OnEnable() {
    // Every row is freed first so that GetManagementButton can hand it out again. With 5 pooled
    // rows and 3 stories, three rows are reused and two stay hidden; with 7 stories, two more rows
    // are created.
    for (const auto& entry : downloadedStories)
        if (StoryButton_DownloadManagement* row = entry.Get()) row->gameObject()->SetActive(false);
    if (const StoryManager* model = StoryManager::Instance()) {
        for (const auto& story : model->stories()) {
            if (!story || !IsStoryDownloaded(*story) || !IsVideoOrAudioType(*story)) continue;
            StoryButton_DownloadManagement* row = GetManagementButton();
            // Null means that no row is free and none could be made, so the remaining stories are
            // not tried.
            if (!row) break;
            // Must come before the next GetManagementButton call: a row left inactive still counts
            // as free and would be handed to the next story as well.
            row->gameObject()->SetActive(true);
            row->Initialise(story, this);
        }
    }
    UpdateScrollRect(true);
    // Set silently, since a notification would run ToggleAllDownloadedStories in the middle of the
    // rebuild.
    if (engine::Toggle* all = toggle.Get()) all->SetIsOnWithoutNotify(false);
    // Hidden rows from an earlier visit do not count: with nothing listed there is nothing to delete.
    SetDeleteInteractable(!ListedRows().empty());
}

// The story's own flag decides first. Without it, a story that names a scene bundle counts as not
// downloaded, even if one of its chapters is; chapters are consulted just for stories without a
// bundle name, where one downloaded chapter is enough.
bool ManageDownloadsScreen::IsStoryDownloaded(const Story& story) {
    if (story.isDownloaded) return true;
    if (!story.storyData.sceneBundleName.empty()) return false;
    return std::any_of(story.storyContent.begin(), story.storyContent.end(),
                       [](const std::shared_ptr<StoryContent>& content) { return content && content->isDownloaded(); });
}

bool ManageDownloadsScreen::IsVideoOrAudioType(const Story& story) {
    return story.storyType == Story::StoryType::Audio || story.storyType == Story::StoryType::Video;
}

// Returns the first free row, or grows the pool by one copy of the template. The row is not marked
// as used here; the caller does that by activating it.
StoryButton_DownloadManagement* ManageDownloadsScreen::GetManagementButton() {
    for (const auto& entry : downloadedStories)
        if (StoryButton_DownloadManagement* row = entry.Get(); row && !row->gameObject()->activeSelf()) return row;
    StoryButton_DownloadManagement* model = rowTemplate.Get();
    if (!model) {
        engine::Debug::LogWarning("ManageDownloadsScreen: no row template; the downloads are not listed");
        return nullptr;
    }
    // Without a buttonsParent the copy goes under the page's own transform.
    engine::GameObject* copy =
        engine::Instantiate(model->gameObject(), buttonsParent.Get() ? buttonsParent.Get() : transform());
    auto* row = copy->GetComponent<StoryButton_DownloadManagement>();
    downloadedStories.emplace_back(row);
    return row;
}

// Moves the content back to y = 0 and keeps its x; with false the scroll position stays untouched.
void ManageDownloadsScreen::UpdateScrollRect(bool repositionAnchor) {
    if (!repositionAnchor) return;
    if (engine::RectTransform* content = scrollContentTransform.Get()) {
        engine::Vector2 position = content->anchoredPosition();
        position.y = 0;
        content->SetAnchoredPosition(position);
    }
}

// Derives both controls from the ticks. Of 3 listed rows, 2 ticked gives delete on and select-all
// off, and 3 ticked gives both on.
void ManageDownloadsScreen::OnTogglePressed() {
    const std::vector<StoryButton_DownloadManagement*> rows = ListedRows();
    const auto ticked = std::count_if(rows.begin(), rows.end(), [](const auto* row) { return row->IsTicked(); });
    SetDeleteInteractable(ticked > 0);
    // The empty check is needed because with no rows 0 equals 0, which would switch select-all on.
    if (engine::Toggle* all = toggle.Get())
        all->SetIsOnWithoutNotify(!rows.empty() && static_cast<std::size_t>(ticked) == rows.size());
}

// Copies the select-all state to the listed rows; a missing toggle counts as off. The row ticks
// are set silently, so the delete button is updated once at the end and not through each row's
// change event.
void ManageDownloadsScreen::ToggleAllDownloadedStories() {
    const engine::Toggle* all = toggle.Get();
    const bool on = all && all->isOn();
    const std::vector<StoryButton_DownloadManagement*> rows = ListedRows();
    for (StoryButton_DownloadManagement* row : rows)
        if (engine::Toggle* tick = row->toggle.Get()) tick->SetIsOnWithoutNotify(on);
    SetDeleteInteractable(on && !rows.empty());
}

void ManageDownloadsScreen::ShowConfirmationScreen() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    if (ScreenManager* router = ScreenManager::Instance())
        router->ChangeScreen(ScreenManager::MenuScreen::ConfirmDelete);
}

void ManageDownloadsScreen::DeleteAllVideoAndAudioStory() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    StoryManager::StoryList selected;
    // ListedRows returns a separate vector, so hiding rows inside the loop does not disturb the
    // iteration.
    for (StoryButton_DownloadManagement* row : ListedRows()) {
        if (!row->IsTicked()) continue;
        // A ticked row without a story is hidden like the others but adds nothing to the delete.
        if (row->story) selected.push_back(row->story);
        row->gameObject()->SetActive(false);
    }
    engine::Debug::Log(fmt::format("ManageDownloadsScreen: deleting the downloads of {} stories", selected.size()));
    // StoryManager handles the selection as one batch; without it each story deletes its own data.
    if (StoryManager* model = StoryManager::Instance())
        model->ClearCacheSelected(selected);
    else
        for (const auto& story : selected) story->Delete();
    UpdateScrollRect(true);
    if (engine::Toggle* all = toggle.Get()) {
        // Through the ordinary setter: its change unticks every row and switches the delete button off.
        if (all->isOn())
            all->SetIsOn(false);
        else
            ToggleAllDownloadedStories();
    }
}
