/*
 * Carries the progress, connection and analytics work shared by the download buttons. A subclass
 * starts a download, then progress arrives by polling the story in FollowStoryProgress, while
 * completion arrives through a callback that ends in the virtual OnDownloaded. Both routes write
 * downloadProgress, which also decides whether a lost connection still has to be reported.
 * Callbacks are tied to a token, so a reused button must drop the old token before it attaches to
 * its next story.
 */
#include "menu/StoryButton_Downloadable.h"

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/ZorlaAnalytics.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "menu/SynopsisScreen.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Image.h"

void StoryButton_Downloadable::Fields(engine::FieldVisitor& visitor) {
    StoryButton::Fields(visitor);
    visitor.Field("downloadStatusIcon", downloadStatusIcon);
    visitor.Field("progressSlider", progressSlider);
    visitor.Field("synopsisScreen", synopsisScreen);
}

// The value is kept even without a fill image, because the per-frame follow-up tests
// downloadProgress and not the image.
void StoryButton_Downloadable::SetProgress(float value) {
    downloadProgress = value;
    if (engine::Image* fill = progressSlider.Get()) fill->SetFillAmount(value);
}

void StoryButton_Downloadable::FindSynopsisScreen() {
    if (engine::GameObject* page = engine::GameObject::FindWithTag(kSynopsisTag))
        if (SynopsisScreen* screen = page->GetComponent<SynopsisScreen>())
            synopsisScreen = engine::Ref<SynopsisScreen>(screen);
}

void StoryButton_Downloadable::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    StoryButton::Initialise(std::move(newStory), std::move(newCategoryName));
    if (engine::Image* fill = progressSlider.Get()) fill->SetFillAmount(0);
    // A download in flight is tested first, so it wins over the downloaded state.
    if (IsDownloading()) {
        ShowDownloadProgress();
    } else if (IsDownloaded()) {
        engine::Debug::Log("StoryButton: downloaded " + story->catalogItem.displayName);
        // Virtual: a subclass's OnDownloaded runs here, before the rest of that subclass's
        // Initialise, which may then overwrite what it showed.
        OnDownloaded();
    }
    FindSynopsisScreen();
}

void StoryButton_Downloadable::ShowDownloadProgress() {
    SetProgress(0);
    if (engine::Image* fill = progressSlider.Get()) fill->gameObject()->SetActive(true);
}

void StoryButton_Downloadable::OnDownloaded() { SetProgress(1); }

void StoryButton_Downloadable::ShowNoConnection() {
    ScreenManager* router = ScreenManager::Instance();
    if (!router) {
        engine::Debug::LogWarning("StoryButton: no connection and no menu router to say so");
        return;
    }
    // The close callback runs later, so it looks the router up again through the Ref and does not
    // hold the raw pointer.
    const engine::Ref<ScreenManager> routerRef(router);
    router->ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext::StoryDownload, [routerRef] {
        if (ScreenManager* live = routerRef.Get()) live->ShowPreviousScreen();
    });
}

void StoryButton_Downloadable::OnConnectionLost() {
    SetProgress(0);
    ShowNoConnection();
}

// Hides the progress bar only; overrides delete the downloaded data. ShowDownloadProgress makes
// the bar visible again.
void StoryButton_Downloadable::Delete() {
    if (engine::Image* fill = progressSlider.Get()) fill->gameObject()->SetActive(false);
}

void StoryButton_Downloadable::PlayClip(engine::AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip);
}

std::string StoryButton_Downloadable::CurrentStoryName() const {
    const SynopsisScreen* page = synopsisScreen.Get();
    return page ? page->currentStoryName() : SynopsisScreen::kNoStory;
}

std::string StoryButton_Downloadable::CurrentStoryType() const {
    const SynopsisScreen* page = synopsisScreen.Get();
    return page ? page->currentStoryType() : SynopsisScreen::kNoStory;
}

// Name and type come from the synopsis page, not from this button's story. Two plays of a free
// story named "Fox" send one Book_Start and two Book_Play and raise FreeCount by 2, since
// "Started_Fox" is 1 after the first. Without a page the key is built from kNoStory, so such plays
// share one started mark.
void StoryButton_Downloadable::UpdateAnalytics() {
    const std::string name = CurrentStoryName();
    const std::string type = CurrentStoryType();
    const std::string startedKey = "Started_" + name;
    if (engine::Preferences::GetInt(startedKey, 0) == 0) {
        ZorlaAnalytics::Book_Start(name, type);
        engine::Preferences::SetInt(startedKey, 1);
    }
    ZorlaAnalytics::Book_Play(name, type);
    if (story && story->isFree)
        engine::Preferences::SetInt(kFreeCountKey, engine::Preferences::GetInt(kFreeCountKey, 0) + 1);
}

void StoryButton_Downloadable::SendBookDownload(const std::string& subContentName) const {
    AnalyticsMaster* analytics = AnalyticsMaster::Instance();
    if (!analytics) return;
    const std::string name = CurrentStoryName();
    const std::string type = CurrentStoryType();
    // A missing AnalyticManager does not stop the event: it goes out with an empty category and
    // recommendation false. Only a missing AnalyticsMaster does.
    const AnalyticManager* state = AnalyticManager::Instance();
    analytics->TrackEvent(AnalyticsEvent("book_download")
                              .Add({"-book name", name})
                              .Add({"-book type", type})
                              .Add({"book_name", name})
                              .Add({"book_type", type})
                              .Add({"category_name", state ? state->currentCategoryName : std::string()})
                              .Add({"content_type", type})
                              .Add({"content_name", name})
                              .Add({"recommendation", state ? state->fromRecommendation : false})
                              .Add({"sub_content_name", subContentName}),
                          true);
}

// Polls the story once per call. While it downloads, its progress is copied and nothing else is
// checked, so the two cases below apply only after the download has ended or stopped.
void StoryButton_Downloadable::FollowStoryProgress(bool logLostConnection) {
    if (!story) return;
    if (story->isDownloading) {
        SetProgress(story->downloadProgress);
        return;
    }
    // Catches up when the story finished between two polls: a bar left at 0.8 takes the story's
    // final value, and at 1 this branch goes quiet.
    if (story->isDownloaded && downloadProgress < 1) {
        SetProgress(story->downloadProgress);
    } else if (downloadProgress > 0 && story->lostConnection) {
        if (logLostConnection) engine::Debug::Log("Lost Connection");
        // OnConnectionLost sets downloadProgress to 0, which makes the test above fail on the next
        // call. The overlay therefore opens once per loss and not on each frame.
        OnConnectionLost();
    }
}

std::function<void()> StoryButton_Downloadable::GuardedOnDownloaded() {
    const engine::Ref<StoryButton_Downloadable> self(this);
    // Only the token's lifetime matters; its bool is not read. The button holds the owning
    // pointer, so replacing it, or destroying the button, expires the callbacks handed out
    // earlier.
    const std::weak_ptr<bool> token = completionToken_;
    return [self, token] {
        if (token.expired()) return;
        if (StoryButton_Downloadable* button = self.Get()) button->OnDownloaded();
    };
}

void StoryButton_Downloadable::AttachToStory() {
    if (!story) return;
    // The earlier callback is moved into the new one and runs first, so several listeners can
    // share the story's single delegate. Call this after DetachCompletionCallbacks; in the other
    // order the fresh callback would hold an expired token.
    std::function<void()> previous = std::move(story->onDownloadCompleteDelegate);
    std::function<void()> mine = GuardedOnDownloaded();
    story->onDownloadCompleteDelegate = [previous = std::move(previous), mine = std::move(mine)] {
        if (previous) previous();
        mine();
    };
}
