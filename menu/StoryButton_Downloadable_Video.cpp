/*
 * Runs a video's download button, which gives way to a separate play button once the video is on
 * the device. Initialise resets the button, shows a running download or a finished one, and
 * attaches to the story's completion callback. A click starts the download, or stops the one in
 * flight. Both completion and a stop hide this button and show playVideoButton.
 */
#include "menu/StoryButton_Downloadable_Video.h"

#include "backend/PlayFabManager.h"
#include "menu/SynopsisScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Image.h"

namespace {
const bool registered = engine::MethodRegistry::Register<StoryButton_Downloadable_Video>(
                            "OnClick", &StoryButton_Downloadable_Video::OnClick) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Video>(
                            "OnDeleteButtonClick", &StoryButton_Downloadable_Video::OnDeleteButtonClick) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Video>(
                            "OnContentDeleted", &StoryButton_Downloadable_Video::OnContentDeleted);
}  // namespace

void StoryButton_Downloadable_Video::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    StoryButton_Downloadable::Fields(visitor);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("playVideoButton", playVideoButton);
}

void StoryButton_Downloadable_Video::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    // Ends callbacks given out for an earlier story; AttachToStory below then uses the new token.
    DetachCompletionCallbacks();
    // The page comes from the scene here: no tag look-up.
    StoryButton::Initialise(std::move(newStory), std::move(newCategoryName));
    ResetState();
    if (IsDownloading()) {
        SetProgress(0);
        if (engine::Image* fill = progressSlider.Get()) fill->gameObject()->SetActive(true);
        engine::Debug::Log("ShowProgress");
    } else if (story && !story->storyContent.empty() && story->storyContent.front()->isDownloaded()) {
        engine::Debug::Log("StoryButton: downloaded " + story->catalogItem.displayName);
        OnDownloaded();
    }
    // Attached even when the video is already present, since OnDownloaded can be repeated without
    // changing the result.
    AttachToStory();
    if (IsDownloaded()) OnDownloaded();
}

void StoryButton_Downloadable_Video::OnClick() {
    if (!story) return;
    if (IsDownloading()) {
        story->StopDownload();
        ResetState();
        // After a stop the play button takes this one's place, and the page's download-all button,
        // if there is one, is offered again.
        if (engine::GameObject* play = playVideoButton.Get()) play->SetActive(true);
        gameObject()->SetActive(false);
        if (SynopsisScreen* page = SynopsisScreen::Instance.Get())
            if (engine::GameObject* all = page->DownloadAllButton.Get()) all->SetActive(true);
        return;
    }
    PlayClip(buttonSfx.Get());
    if (PlayFabManager::HasActiveInternetConnection())
        Download();
    else
        ShowNoConnection();
}

void StoryButton_Downloadable_Video::Download() {
    SetProgress(0);
    // Needed on a repeated download, because Delete hides the bar.
    if (engine::Image* fill = progressSlider.Get()) fill->gameObject()->SetActive(true);
    engine::Debug::Log("ShowProgress");
    SendBookDownload("");
    // Last, so progress or completion reported by the story comes after the reset to 0. Completion
    // arrives through the callback attached in Initialise.
    if (story) story->Download();
}

void StoryButton_Downloadable_Video::OnDownloaded() {
    StoryButton_Downloadable::OnDownloaded();
    // Hides the whole button, not just its bar, leaving playVideoButton as the control for the
    // video.
    gameObject()->SetActive(false);
    if (engine::GameObject* play = playVideoButton.Get()) play->SetActive(true);
}

void StoryButton_Downloadable_Video::Delete() {
    // Hides the progress bar; the story then deletes its own data.
    StoryButton_Downloadable::Delete();
    if (story) story->Delete();
}
