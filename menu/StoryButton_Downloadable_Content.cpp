/*
 * Runs the download, stop, play and stream controls of a single chapter. Initialise binds the
 * chapter and sets the controls to match its state; from then on Update polls the chapter's
 * progress and a guarded callback reports completion to OnDownloaded. OnClick toggles between
 * starting and stopping the download, while OnClickPlay hands the chapter to StoryManager and
 * starts the story. IsDownloading and IsDownloaded are overridden to ask the chapter and not the
 * whole story, so inherited code that calls them follows the chapter too.
 */
#include "menu/StoryButton_Downloadable_Content.h"

#include <exception>

#include "backend/AnalyticManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/StoryManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The && stops at the first registration that returns false, leaving those after it unmade.
const bool registered = engine::MethodRegistry::Register<StoryButton_Downloadable_Content>(
                            "OnClick", &StoryButton_Downloadable_Content::OnClick) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Content>(
                            "OnClickPlay", &StoryButton_Downloadable_Content::OnClickPlay) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Content>(
                            "OnDeleteButtonClick", &StoryButton_Downloadable_Content::OnDeleteButtonClick);
}  // namespace

void StoryButton_Downloadable_Content::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    StoryButton_Downloadable::Fields(visitor);
    visitor.Field("storyNameText", storyNameText);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("StreamButton", StreamButton);
    visitor.Field("DownloadButton", DownloadButton);
}

void StoryButton_Downloadable_Content::SetStatusIconShown(bool shown) {
    if (engine::Image* icon = downloadStatusIcon.Get()) icon->gameObject()->SetActive(shown);
}

// Hiding the parent takes the mark off screen without touching the mark's own active flag, which
// SetStatusIconShown controls separately.
void StoryButton_Downloadable_Content::SetStatusParentShown(bool shown) {
    if (engine::Image* icon = downloadStatusIcon.Get())
        if (engine::Transform* parent = icon->transform()->parent()) parent->gameObject()->SetActive(shown);
}

void StoryButton_Downloadable_Content::SetDownloadButtonEnabled(bool enabled) {
    if (engine::Image* button = DownloadButton.Get()) button->SetEnabled(enabled);
}

void StoryButton_Downloadable_Content::SetStreamInteractable(bool interactable) {
    if (engine::Button* button = StreamButton.Get()) button->SetInteractable(interactable);
}

void StoryButton_Downloadable_Content::Initialise(std::shared_ptr<Story> newStory,
                                                  std::shared_ptr<StoryContent> content, int contentNoIndex) {
    // Must come before GuardedOnDownloaded below, or the callback given to the new chapter would
    // expire at once.
    DetachCompletionCallbacks();
    // Calls the root version directly, skipping the look and page set-up of
    // StoryButton_Downloadable; the chapter's own versions of those steps follow.
    StoryButton::Initialise(std::move(newStory), "");
    storyContent_ = std::move(content);
    downloadCompleted = IsDownloaded();
    SetProgress(0);
    SetStatusParentShown(true);
    // A reused button starts from the plain state; the chapter's own state follows.
    SetDownloadButtonEnabled(false);
    SetStreamInteractable(true);
    // IsDownloading is false without a chapter, so storyContent_ can be used unchecked in this
    // block.
    if (IsDownloading()) {
        ShowDownloadProgress();
        // Still this chapter's download: it reports to this button again.
        storyContent_->onDownloadCompleteDelegate = GuardedOnDownloaded();
        SetDownloadButtonEnabled(true);
        SetStreamInteractable(false);
    }
    FindSynopsisScreen();
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalPosition({0, 0, 0});
    // The index counts from 0 and the label from 1: index 2 with the name "Forest" shows "3.
    // Forest". Without a chapter only the number and dot remain.
    if (engine::Text* label = storyNameText.Get())
        label->SetText(std::to_string(contentNoIndex + 1) + ". " +
                       (storyContent_ ? storyContent_->catalogItem().displayName : std::string()));
    SetStatusIconShown(!IsDownloading());
    // Last on purpose: OnDownloaded hides the mark's parent and fills the bar, undoing the plain
    // state set above.
    if (IsDownloaded()) OnDownloaded();
}

// Puts the downloading look back when the button is enabled during a download; in other states the
// controls stay as they are.
void StoryButton_Downloadable_Content::OnEnable() {
    if (!IsDownloading()) return;
    SetDownloadButtonEnabled(true);
    SetStatusIconShown(false);
}

void StoryButton_Downloadable_Content::Update() {
    if (!storyContent_) return;
    if (storyContent_->isDownloading) {
        SetProgress(storyContent_->GetDownloadProgress());
        return;
    }
    // The bar lags if the chapter completed between two frames; it is brought level here until it
    // reads 1.
    if (IsDownloaded() && downloadProgress < 1) {
        SetProgress(storyContent_->GetDownloadProgress());
    } else if (downloadProgress > 0 && storyContent_->lostConnection) {
        // Drops downloadProgress to 0, so this branch runs once per loss. The three calls after it
        // return the controls to the not-downloaded state, allowing another try.
        OnConnectionLost();
        SetStatusIconShown(true);
        SetDownloadButtonEnabled(false);
        SetStreamInteractable(true);
    }
}

void StoryButton_Downloadable_Content::OnClick() {
    if (!storyContent_) return;
    if (IsDownloading()) {
        storyContent_->StopDownload();
        SetStatusIconShown(true);
        SetDownloadButtonEnabled(false);
        // Besides emptying the bar, a progress of 0 keeps Update out of its lost-connection
        // branch, so a download stopped by the user does not open the overlay.
        SetProgress(0);
        SetStreamInteractable(true);
        return;
    }
    PlayClip(buttonSfx.Get());
    if (PlayFabManager::HasActiveInternetConnection()) {
        Download();
    } else {
        engine::Debug::Log("No Internet Connection!");
        ShowNoConnection();
    }
}

// A chapter already on the device is skipped, so a download-all pass over a partly downloaded
// story starts only the rest.
void StoryButton_Downloadable_Content::OnClickNoAudio() {
    if (storyContent_ && !IsDownloaded()) Download();
}

// Three cases: a downloaded chapter plays from the device, one still downloading ignores the
// click, and otherwise it streams if there is a connection. The analytics fields are optional
// throughout; playing goes on without them.
void StoryButton_Downloadable_Content::OnClickPlay() {
    if (!storyContent_ || !story) return;
    AnalyticManager* analytics = AnalyticManager::Instance();
    if (analytics) {
        analytics->currentContentResume = "False";
        analytics->currentSubContentName = storyContent_->catalogItem().displayName;
    }
    if (IsDownloaded()) {
        PlayClip(buttonSfx.Get());
        if (ScreenManager* router = ScreenManager::Instance()) router->ChangeScreen(ScreenManager::MenuScreen::Loading);
        // The chapter is handed over before story->Start, so it is in StoryManager when the story
        // begins.
        if (StoryManager* model = StoryManager::Instance()) model->AddStoryMedia(storyContent_);
        if (analytics) analytics->currentContentStartType = "Download";
        story->Start();
        UpdateAnalytics();
        return;
    }
    if (IsDownloading()) return;
    PlayClip(buttonSfx.Get());
    if (PlayFabManager::HasActiveInternetConnection()) {
        if (analytics) analytics->currentContentStartType = "Direct Stream";
        Stream();
    } else {
        engine::Debug::Log("No Internet Connection!");
        ShowNoConnection();
    }
}

void StoryButton_Downloadable_Content::Stream() {
    if (!story) return;
    PlayClip(buttonSfx.Get());
    if (ScreenManager* router = ScreenManager::Instance()) router->ChangeScreen(ScreenManager::MenuScreen::Loading);
    if (StoryManager* model = StoryManager::Instance()) model->AddStoryMedia(storyContent_);
    story->Start();
}

void StoryButton_Downloadable_Content::Download() {
    if (!storyContent_) return;
    ShowDownloadProgress();
    // Assigned, not chained as in AttachToStory: it replaces whatever callback the chapter had. It
    // is in place before DownloadContent is called, so even an immediate completion reaches this
    // button.
    storyContent_->onDownloadCompleteDelegate = GuardedOnDownloaded();
    SetStreamInteractable(false);
    SetDownloadButtonEnabled(true);
    SetStatusIconShown(false);
    try {
        SendBookDownload(storyContent_->catalogItem().displayName);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("StoryButton_Downloadable_Content: book_download not sent: ") +
                                  error.what());
    }
    storyContent_->DownloadContent();
}

// Reached from Initialise for a chapter already on the device and from the completion callback;
// repeating it changes nothing. Progress 1 also ends the catch-up in Update.
void StoryButton_Downloadable_Content::OnDownloaded() {
    SetProgress(1);
    SetStreamInteractable(true);
    SetDownloadButtonEnabled(false);
    SetStatusParentShown(false);
    downloadCompleted = true;
}

void StoryButton_Downloadable_Content::Delete() {
    // The base part only hides the progress bar; the chapter's data is deleted by the next call.
    StoryButton_Downloadable::Delete();
    if (storyContent_) storyContent_->Delete();
}
