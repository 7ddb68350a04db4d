/*
 * Pairs a video story's play button with its download button and decides what a press on play
 * leads to. Both halves receive the same story, and its isDownloading flag picks the visible one.
 * A press hands the story's media to the story model, then passes an offline check and a
 * stored-position check before playback starts directly. Downloading and the analytics rule are
 * delegated to the download button, whose reference may be empty.
 */
#include "menu/StoryButton_PlayVideo.h"

#include "backend/AnalyticManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/StoryManager.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_Downloadable_Video.h"
#include "menu/SynopsisScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"

namespace {
const bool registered =
    engine::MethodRegistry::Register<StoryButton_PlayVideo>("OnClick", &StoryButton_PlayVideo::OnClick);
}  // namespace

void StoryButton_PlayVideo::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    StoryButton::Fields(visitor);
    visitor.Field("synopsisScreen", synopsisScreen);
    visitor.Field("downloadButton", downloadButton);
    visitor.Field("playVideoButton", playVideoButton);
    visitor.Field("buttonSfx", buttonSfx);
}

void StoryButton_PlayVideo::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    StoryButton::Initialise(std::move(newStory), newCategoryName);
    StoryButton_Downloadable_Video* download = downloadButton.Get();
    if (download) {
        // Active while it initialises, so its own OnDownloaded can hide it.
        download->gameObject()->SetActive(true);
        // Takes the member story, because newStory was moved from in the base call above.
        download->Initialise(story, newCategoryName);
    }
    // Without a story this is false, so the play button is the one that shows.
    const bool downloading = story && story->isDownloading;
    if (download) download->gameObject()->SetActive(downloading);
    if (engine::GameObject* play = playVideoButton.Get()) play->SetActive(!downloading);
}

void StoryButton_PlayVideo::OnClick() {
    if (!story) return;
    // Runs ahead of the checks below, so the model holds this media even when the click ends in an
    // overlay or the continue popup.
    if (StoryManager* model = StoryManager::Instance()) model->SetStoryMedia(story->storyContent);
    if (!story->isDownloaded && !PlayFabManager::HasActiveInternetConnection()) {
        StoryButton_Downloadable::PlayClip(buttonSfx.Get());
        StoryButton_Downloadable::ShowNoConnection();
        return;
    }
    // A missing entry reads as 0, which therefore means "nothing to resume". With 42.5 stored and
    // allowToContinue set, the popup opens and this method returns without calling Start or
    // UpdateAnalytics.
    const float lastReached = engine::Preferences::GetFloat(LastReachedKey(story->storyID), 0.0f);
    if (lastReached != 0.0f && story->allowToContinue) {
        if (ScreenManager* router = ScreenManager::Instance()) router->ShowContinuePopup(story);
        return;
    }
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
        analytics->currentContentStartType = story->isDownloaded ? "Download" : "Direct Stream";
        analytics->currentContentResume = "False";
    }
    story->Start();
    UpdateAnalytics();
}

void StoryButton_PlayVideo::DownloadVideo() {
    // Play is hidden before the null check, so it goes away even when no download button is set.
    if (engine::GameObject* play = playVideoButton.Get()) play->SetActive(false);
    StoryButton_Downloadable_Video* download = downloadButton.Get();
    if (!download) return;
    download->gameObject()->SetActive(true);
    download->OnClick();
}

void StoryButton_PlayVideo::UpdateAnalytics() {
    // The download button shares the rule; it names the story from this button's page.
    StoryButton_Downloadable_Video* download = downloadButton.Get();
    if (!download) return;
    if (SynopsisScreen* page = synopsisScreen.Get()) download->synopsisScreen = engine::Ref<SynopsisScreen>(page);
    download->UpdateAnalytics();
}
