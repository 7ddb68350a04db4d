/*
 * Shows a whole story as download, downloading or play, and turns a click into the step that fits.
 * Initialise drops the callbacks of the previous story, attaches to the new one and then chooses
 * the sprite. During a download the inherited per-frame follow-up moves the bar, and completion or
 * a lost connection comes back through the virtual OnDownloaded and OnConnectionLost, which swap
 * the sprite. A click on a downloaded story first loads its content into StoryManager, then
 * resumes or starts it.
 */
#include "menu/StoryButton_Downloadable_Story.h"

#include "backend/AnalyticManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/StoryManager.h"
#include "framework/Version.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {
const bool registered = engine::MethodRegistry::Register<StoryButton_Downloadable_Story>(
                            "OnClick", &StoryButton_Downloadable_Story::OnClick) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Story>(
                            "OnDeleteButtonClick", &StoryButton_Downloadable_Story::OnDeleteButtonClick) &&
                        engine::MethodRegistry::Register<StoryButton_Downloadable_Story>(
                            "OnContentDeleted", &StoryButton_Downloadable_Story::OnContentDeleted);
}  // namespace

void StoryButton_Downloadable_Story::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    StoryButton_Downloadable::Fields(visitor);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("bookmark", bookmark);
    visitor.Field("buttonImage", buttonImage);
    engine::SpriteRefAccess::Visit(visitor, "downloadSprite", downloadSprite);
    engine::SpriteRefAccess::Visit(visitor, "playSprite", playSprite);
    engine::SpriteRefAccess::Visit(visitor, "downloadingSprite", downloadingSprite);
}

void StoryButton_Downloadable_Story::SetButtonSprite(engine::Sprite* sprite) {
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(sprite);
}

void StoryButton_Downloadable_Story::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    // Has to precede AttachToStory, which binds its callback to the token current at that moment.
    DetachCompletionCallbacks();
    StoryButton_Downloadable::Initialise(std::move(newStory), std::move(newCategoryName));
    AttachToStory();
    // The base Initialise may already have called OnDownloaded and set the play sprite. This line
    // overwrites it, which is why the downloaded state is applied again below.
    SetButtonSprite(downloadSprite.Get());
    if (engine::GameObject* mark = bookmark.Get())
        mark->SetActive(story && story->lastLookedAtPage != 1 && story->allowToContinue);
    if (IsDownloaded()) OnDownloaded();
    if (IsDownloading()) SetButtonSprite(downloadingSprite.Get());
}

// Both rules must hold. With minVersionRequired 120, app version 119 is refused and 120 passes; 0
// or less means no such limit. Without a ZorlaManager the version counts as 0, so a positive limit
// refuses. The second rule also accepts an equal version.
bool StoryButton_Downloadable_Story::AppIsNewEnoughFor(const Story& story) {
    const ZorlaManager* app = ZorlaManager::Instance();
    const int appVersion = app ? app->Version : 0;
    const bool versionOk = story.minVersionRequired <= 0 || appVersion >= story.minVersionRequired;
    return versionOk && !(Zorla::Version::EngineCurrentVersion() < story.minAppVersionRequired);
}

void StoryButton_Downloadable_Story::OnClick() {
    if (!story) return;
    if (IsDownloaded()) {
        PlayClip(buttonSfx.Get());
        // Done before the branch, so the continue overlay and the direct start both find this
        // story's content in place.
        if (StoryManager* model = StoryManager::Instance()) model->SetStoryMedia(story->storyContent);
        // Page 7 with continuing allowed opens the overlay and ends here, leaving the start and
        // its analytics to what follows from it. Page 1 starts directly.
        if (story->lastLookedAtPage > 1 && story->allowToContinue) {
            if (ScreenManager* router = ScreenManager::Instance()) router->ShowContinuePopup(story);
            return;
        }
        if (AnalyticManager* analytics = AnalyticManager::Instance()) {
            analytics->currentContentStartType = "Download";
            analytics->currentContentResume = "False";
        }
        story->Start();
        UpdateAnalytics();
        return;
    }
    // Also keeps a second click from starting the same download twice.
    if (IsDownloading()) return;
    PlayClip(buttonSfx.Get());
    if (!PlayFabManager::HasActiveInternetConnection()) {
        ShowNoConnection();
        return;
    }
    if (AppIsNewEnoughFor(*story)) {
        Download();
    } else if (ScreenManager* router = ScreenManager::Instance()) {
        router->ChangeScreen(ScreenManager::MenuScreen::UpdateVersion);
    }
}

void StoryButton_Downloadable_Story::Download() {
    SetButtonSprite(downloadSprite.Get());
    // Resets and shows the bar before the story starts loading, so progress reported by the
    // download is not wiped by the reset.
    ShowDownloadProgress();
    SendBookDownload("");
    if (story) story->Download();
}

void StoryButton_Downloadable_Story::OnDownloaded() {
    StoryButton_Downloadable::OnDownloaded();
    SetButtonSprite(playSprite.Get());
    // The play sprite replaces the bar; ShowDownloadProgress shows it again if the story is
    // downloaded anew.
    if (engine::Image* fill = progressSlider.Get()) fill->gameObject()->SetActive(false);
}

void StoryButton_Downloadable_Story::OnConnectionLost() {
    // The base sets progress to 0 and opens the overlay; the sprite then offers the download
    // again.
    StoryButton_Downloadable::OnConnectionLost();
    SetButtonSprite(downloadSprite.Get());
}

// Resets the look only and deletes nothing. With progress at 0 and the story no longer downloaded,
// the per-frame follow-up leaves the button alone.
void StoryButton_Downloadable_Story::OnContentDeleted() {
    SetButtonSprite(downloadSprite.Get());
    SetProgress(0);
}

void StoryButton_Downloadable_Story::Delete() {
    StoryButton_Downloadable::Delete();
    if (story) story->Delete();
    SetButtonSprite(downloadSprite.Get());
}
