/*
 * Drives the download button of the selected title. A video is handed to QueuedDownloadManager
 * under its item id, an audio title to its AudioList, and a title of another class leaves the
 * control idle. Start picks the mode, restores the marks of a download already running or waiting,
 * and subscribes. From then on manager events, taps and connectivity changes all move the same
 * marks: the ring, the pause mark and the tick. AnimationStarted guards the waiting animation and
 * audioProgress_ holds the audio fill routine, so neither runs twice at once. OnDestroy takes the
 * subscriptions back.
 */
#include "catalog/VideoDownloadAndSave.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "account_ui/NoInternetPopUpScript.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/DownloadItemId.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/InternetChecker.h"
#include "media/AudioList.h"
#include "media/VideoAndAudioLoader.h"
#include "media/audioListPrefab.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using Status = QXDownloadManager::DownloadStatus;

// Handler tag of every subscription this control makes.
constexpr std::uintptr_t kTag = 81;

// The signed-in account's downloaded list for the current profile (empty when it cannot be read).
std::vector<std::string> DownloadedList() {
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    // Without an account or an email the look-up still goes ahead, with an empty email.
    const std::string email = account && account->email ? *account->email : std::string();
    auto rows = DatabaseManager::GetDownloadedCatalogBundle(email, PlayerDataManager::CurrentPlayerProfileIndex);
    if (!rows) {
        engine::Debug::LogWarning("VideoDownloadAndSave: could not read the downloaded list: " + rows.error());
        return {};
    }
    return std::move(*rows);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- paths and look-ups ----

std::string VideoDownloadAndSave::GetItemID() {
    // Throws when no title is selected. UpdateProgressSlider and OnComplete catch this and ignore
    // the event, since a report can arrive when no title is selected any more.
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) throw std::runtime_error("VideoDownloadAndSave: no title is selected");
    return bundle->itemId;
}

// Builds the path of a file in the folder named after its bundle type, below the persistent data
// path, and creates that folder on the way. A folder that already exists is no error. If creation
// fails, the path is returned all the same, so the failure shows up when the file is written.
std::string VideoDownloadAndSave::GetFilePath(const std::string& fileName, BundleType bundleType) {
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::PersistentDataPath()) /
        std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundleType)]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        engine::Debug::LogWarning("VideoDownloadAndSave: could not create " + folder.string() + ": " + ec.message());
    return (folder / fileName).string();
}

// The name comes from VideoAndAudioLoader::itemId, not from this control's itemID, and the
// extension is .mp4 for every type. With no title selected the folder is the Video one, not the
// Picture one that SelectedType reports.
std::string VideoDownloadAndSave::GetAssetPath() {
    bool known = false;
    const BundleType type = SelectedType(known);
    return GetFilePath(VideoAndAudioLoader::itemId + ".mp4", known ? type : BundleType::Video);
}

std::string VideoDownloadAndSave::GetURL() { return VideoAndAudioLoader::videoOrAudioUrl; }

// Picture is also the answer when no title is selected, so callers must look at known before they
// trust the type.
BundleType VideoDownloadAndSave::SelectedType(bool& known) {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    known = bundle != nullptr;
    return bundle ? bundle->ClassType() : BundleType::Picture;
}

QueuedDownloadManager* VideoDownloadAndSave::Manager() { return QueuedDownloadManager::sharedInstance.Get(); }

// A living manager's own setting wins; the static look-up serves only while there is none.
bool VideoDownloadAndSave::UsesSimpleClient() const {
    if (QueuedDownloadManager* manager = Manager()) return manager->DownloadCoroutineManagerStatus;
    return QueuedDownloadManager::GetDownloadCoroutineManagerStatus();
}

// ---- the marks ----

void VideoDownloadAndSave::ShowPauseMark(bool shown) {
    if (engine::GameObject* mark = pauseDownload.Get()) mark->SetActive(shown);
}

void VideoDownloadAndSave::SetRing(float fill) {
    if (engine::Image* ring = slider.Get()) ring->SetFillAmount(fill);
}

void VideoDownloadAndSave::ResetRingRotation() {
    // At once: the turning stops where the next report shows a plain fill.
    if (engine::Image* ring = slider.Get()) ring->transform()->SetLocalRotation(engine::Quaternion::Identity());
}

// The final state of the button: empty ring, tick, no pause mark, and no further taps, so a
// finished title cannot be started again from here.
void VideoDownloadAndSave::ShowDownloaded() {
    SetRing(0.0f);
    if (engine::Button* button = download.Get()) {
        button->SetInteractable(false);
        if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(tick.Get());
    }
    ShowPauseMark(false);
}

// ---- coming alive ----

void VideoDownloadAndSave::Start() {
    // A throw anywhere in the set-up ends up in the log. Subscribing comes near the end, so a
    // set-up that fails earlier leaves no handler bound.
    try {
        const auto& account = PlayerDataManager::PlayerAccountInfo;
        // Both a missing and an empty email are filled in on the shared account. This has to
        // precede the first DownloadedList call below, which looks its rows up by email.
        if (InternetChecker::InternetReachability() != 0 && account && (!account->email || account->email->empty()))
            account->email = kPlaceholderEmail;

        bool known = false;
        const BundleType type = SelectedType(known);
        video_ = known && type == BundleType::Video;
        audio_ = known && type == BundleType::Audio;
        if (!video_ && !audio_) return;
        itemID = GetItemID();
        // The id becomes part of a file name, so it is checked before a path is built from it. A
        // rejected id clears both modes, which turns later taps into no-ops and keeps OnDestroy
        // from releasing the manager.
        if (!DownloadItemId::CheckSafe(itemID, "VideoDownloadAndSave")) {
            video_ = audio_ = false;
            return;
        }
        QueuedDownloadManager* manager = Manager();
        if (!manager) throw std::runtime_error("no QueuedDownloadManager is alive");

        if (video_) {
            // One is kept when there is no title data or it has no chunk values. Values that are
            // there but do not parse end the set-up instead.
            ChunkValue = 1;
            if (TitleDataManager* titleData = TitleDataManager::SharedManager();
                titleData && titleData->DownloadChunkValues()) {
                auto chunks = titleData->DownloadChunkValues()->ParseVideoChunkSize();
                if (!chunks) throw std::runtime_error("videoChunkSize cannot be read: " + chunks.error());
                ChunkValue = *chunks;
            }
            // A video already in the downloaded list is not registered with the manager;
            // checkfromDataTable below gives it its tick.
            if (!Contains(DownloadedList(), itemID)) {
                manager->Initialize(itemID, VideoAndAudioLoader::videoOrAudioUrl, GetAssetPath(), itemID + ".mp4",
                                    ChunkValue);
                if (UsesSimpleClient())
                    ShowPauseMark(manager->IsPlaying(itemID));
                else
                    ShowPauseMark(manager->GetStatus(itemID) == Status::kDownloading);
                // OnQueuedAction is not bound yet, and a download queued before this control came
                // alive would not be announced again here, so the waiting state has to be asked
                // for.
                if (manager->IFExistsInQueue(itemID)) StartQueueAnimation(itemID);
            }
        }
        if (audio_) {
            AudioList* list = _audioList.Get();
            // One active episode is enough for the progress display. The waiting animation is
            // shown only when none is active and all are queued.
            if (list && list->AnyAudioEpisodeActive()) {
                isPlaying = true;
                ShowPauseMark(true);
                StartAudioProgress();
            } else if (list && list->AllEpisodesQueued()) {
                StartAudioAnimation();
            }
        }
        Subscribe(video_, audio_);
        // Runs last so that the downloaded state overrides the marks set above.
        checkfromDataTable();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("VideoDownloadAndSave: ") + error.what());
    }
}

void VideoDownloadAndSave::Subscribe(bool video, bool audio) {
    QueuedDownloadManager* manager = Manager();
    // The handlers hold a Ref rather than this and test it on each call, so an event that arrives
    // after the control is gone does nothing. The pair of this and kTag is the key by which
    // Unsubscribe finds them.
    auto self = engine::Ref<VideoDownloadAndSave>(this);
    if (video && manager) {
        manager->OnQueuedAction.AddBound(this, kTag, [self](std::string id) {
            if (auto* alive = self.Get()) alive->StartQueueAnimation(id);
        });
        manager->SpriteUpdate.AddBound(this, kTag, [self](std::string id) {
            if (auto* alive = self.Get()) alive->UpdateSprite(id);
        });
        QueuedDownloadManager::OnCompleteCallBack.AddBound(this, kTag, [self](std::string id) {
            if (auto* alive = self.Get()) alive->OnComplete(id);
        });
        QueuedDownloadManager::ProgressCallback.AddBound(this, kTag, [self](std::string id, float p, bool status) {
            if (auto* alive = self.Get()) alive->UpdateProgressSlider(id, p, status);
        });
    }
    // Only the start event is bound here. The matching cancel event is bound by
    // RegisterMainButtonAnimation once a start has been announced.
    if (audio) {
        audioListPrefab::StartAudioMainButtonAnimation.AddBound(this, kTag, [self] {
            if (auto* alive = self.Get()) alive->RegisterMainButtonAnimation();
        });
    }
    InternetChecker::OnInternetStatusUpdated.AddBound(this, kTag, [self](bool status) {
        if (auto* alive = self.Get()) alive->OnInternetStatusUpdate(status);
    });
    NoInternetPopUpScript::OnInternetYesButtonClick.AddBound(this, kTag, [self](bool status) {
        if (auto* alive = self.Get()) alive->OnInternetStatusUpdate(status);
    });
    audioListPrefab::AudioListSpriteUpdate.AddBound(this, kTag, [self] {
        if (auto* alive = self.Get()) alive->checkfromDataTable();
    });
    subscribed_ = true;
}

// Takes back the events of both modes without asking which was set up, so RemoveBound is also
// called for events this control never bound. The manager's own two events need a living manager;
// the static ones are removed either way.
void VideoDownloadAndSave::Unsubscribe() {
    if (!subscribed_) return;
    if (QueuedDownloadManager* manager = Manager()) {
        manager->OnQueuedAction.RemoveBound(this, kTag);
        manager->SpriteUpdate.RemoveBound(this, kTag);
    }
    QueuedDownloadManager::OnCompleteCallBack.RemoveBound(this, kTag);
    QueuedDownloadManager::ProgressCallback.RemoveBound(this, kTag);
    audioListPrefab::StartAudioMainButtonAnimation.RemoveBound(this, kTag);
    audioListPrefab::CancelAudioMainButtonAnimation.RemoveBound(this, kTag);
    audioListPrefab::AudioListSpriteUpdate.RemoveBound(this, kTag);
    InternetChecker::OnInternetStatusUpdated.RemoveBound(this, kTag);
    NoInternetPopUpScript::OnInternetYesButtonClick.RemoveBound(this, kTag);
    subscribed_ = false;
}

// Only ever moves the button to downloaded: a title that is not complete returns early and keeps
// its present marks. An audio title counts as done when each of its episodes is in the list, so
// three of four is not done.
void VideoDownloadAndSave::checkfromDataTable() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    const std::vector<std::string> downloaded = DownloadedList();
    bool done = false;
    if (bundle->ClassType() == BundleType::Audio) {
        // The emptiness test is needed because all_of is true for an empty list, which would show
        // an audio title without episodes as downloaded.
        done = !bundle->items.empty() && std::all_of(bundle->items.begin(), bundle->items.end(), [&](const auto& item) {
            return item && Contains(downloaded, item->itemId);
        });
    } else {
        done = Contains(downloaded, bundle->itemId);
    }
    if (!done) return;
    // A failure to unregister is ignored so that the marks below are still set.
    try {
        InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    } catch (const std::exception&) {}
    cacheMemory = true;
    videoDownloadProgress = 0.0f;
    ShowDownloaded();
}

// ---- the tap ----

void VideoDownloadAndSave::playandsaveVideo() {
    QueuedDownloadManager* manager = Manager();
    if (!manager) return;
    if (video_) {
        const std::string id = GetItemID();
        // The manager acts on the tap first, and the marks are then read back from its state.
        // Reading them earlier would show the state before the tap.
        manager->ButtonClickForDonwloading(id, VideoAndAudioLoader::videoOrAudioUrl, GetAssetPath());
        if (UsesSimpleClient()) {
            if (manager->IsPlaying(itemID)) {
                ShowPauseMark(true);
                return;
            }
            if (manager->IFExistsInQueue(itemID)) return;  // the waiting animation keeps turning
        } else {
            const Status status = manager->GetStatus(itemID);
            if (status == Status::kDownloading) {
                ShowPauseMark(true);
                engine::Debug::Log("Video Resumed");
                return;
            }
            if (status == Status::kComplete) {
                // A completion the manager has not recorded yet.
                manager->OnDownloadCompleted(id);
                return;
            }
        }
        // Neither running, waiting nor complete: the button goes to its idle look, and the ring
        // keeps the angle at which it stopped.
        StopQueueAnimation(false);
        ShowPauseMark(false);
        return;
    }
    if (audio_) {
        // Called for both directions of the toggle. Whether this tap starts or pauses is decided
        // for the marks by isPlaying alone.
        if (AudioList* list = _audioList.Get()) list->DownloadAllAudioEpisodes();
        if (isPlaying) {
            isPlaying = false;
            ShowPauseMark(false);
            StopAudioProgress();
            StopQueueAnimation(false);
        } else {
            ShowPauseMark(true);
            isPlaying = true;
            // Asked after the tap has reached the list, so episodes it has just queued count. If
            // all of them wait, the ring turns; otherwise it fills with their average.
            if (AudioList* list = _audioList.Get(); list && list->AllEpisodesQueued())
                StartAudioAnimation();
            else
                StartAudioProgress();
        }
    }
}

// ---- waiting animation ----

void VideoDownloadAndSave::StartQueueAnimation(const std::string& id) {
    // The manager announces each queued download to its subscribers, so other ids are ignored. A
    // repeated announcement must not start a second routine, which would double the turning speed
    // and leave the first one without a handle.
    if (id != itemID || AnimationStarted) return;
    AnimationStarted = true;
    queueAnimation_ = StartCoroutine(QueueAnimation());
}

void VideoDownloadAndSave::StartAudioAnimation() {
    if (AnimationStarted) return;
    AnimationStarted = true;
    queueAnimation_ = StartCoroutine(QueueAnimation());
}

void VideoDownloadAndSave::StopQueueAnimation(bool resetRotation) {
    // With no animation running nothing happens at all, so resetRotation has no effect then
    // either.
    if (!AnimationStarted) return;
    AnimationStarted = false;
    if (queueAnimation_) StopCoroutine(queueAnimation_);
    queueAnimation_.reset();
    if (resetRotation) ResetRingRotation();
}

// Runs until StopQueueAnimation ends it. The ring turns by rotatingSpeed once every three frames,
// so the visible speed follows the frame rate: at 60 frames per second there are 20 steps, and a
// rotatingSpeed of 5 turns it by 100 in a second.
engine::Routine VideoDownloadAndSave::QueueAnimation() {
    for (;;) {
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        // Looked up again in each round because the image may disappear while the routine waits.
        if (engine::Image* ring = slider.Get()) {
            ring->SetFillAmount(0.4f);
            // Clockwise as the viewer sees it: negative about the axis facing them.
            ring->transform()->Rotate(engine::Vector3(0.0f, 0.0f, -rotatingSpeed));
        }
        co_await engine::NextFrame{};
    }
}

// ---- progress and completion (video) ----

void VideoDownloadAndSave::UpdateProgressSlider(const std::string& id, float value, bool status) {
    if (!slider.Get()) return;
    try {
        if (id != GetItemID()) return;
    } catch (const std::exception&) {
        return;
    }
    // A report of either kind means that the download no longer waits, so the turning ends and the
    // ring goes upright before a fill is shown.
    StopQueueAnimation(true);
    if (!status) {
        // The manager's word for a failed download: the button goes back to its idle state (the ring at
        // the last percent shown), so the child sees it stopped and a tap starts it anew.
        engine::Debug::Log("VideoDownloadAndSave: the download of " + id + " failed; the button is ready again");
        ShowPauseMark(false);
        SetRing(value / 100.0f);
        return;
    }
    // The value is a percentage while the ring takes 0 to 1, so 45 becomes 0.45.
    SetRing(value / 100.0f);
}

// Derives the pause mark afresh from the manager's state instead of toggling it, so repeated
// events do no harm.
void VideoDownloadAndSave::UpdateSprite(const std::string& id) {
    if (id != itemID) return;
    QueuedDownloadManager* manager = Manager();
    if (!manager) return;
    if (UsesSimpleClient()) {
        ShowPauseMark(manager->IsPlaying(itemID));
        return;
    }
    switch (manager->GetStatus(itemID)) {
        case Status::kDownloading:
            ShowPauseMark(true);
            engine::Debug::Log("Video Resumed");
            break;
        // No mark is touched here; a finished download is reported to the manager, and the tick is
        // set in OnComplete.
        case Status::kComplete: manager->OnDownloadCompleted(id); break;
        default: ShowPauseMark(false); break;
    }
}

void VideoDownloadAndSave::OnComplete(const std::string& id) {
    try {
        // The button is tested here because its image is fetched further down without another
        // test.
        if (id != GetItemID() || !download.Get()) return;
    } catch (const std::exception&) {
        return;
    }
    // Analytics never holds up the marks.
    try {
        // Not null here, since GetItemID has just returned an id from the same bundle.
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        AnalyticsEvent event("book_download");
        event.Add({"-book name", bundle->displayName})
            .Add({"-book type",
                  std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())])})
            .Add({"recommendation", DataControllerSynopsisScene::recommendationContent})
            .Add({"sub_content_name", std::string()});
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(event), true);
    } catch (const std::exception&) {}
    ShowPauseMark(false);
    if (auto* image = download.Get()->gameObject()->GetComponent<engine::Image>()) image->SetSprite(tick.Get());
    SetRing(0.0f);
}

// ---- connectivity ----

void VideoDownloadAndSave::OnInternetStatusUpdate(bool status) {
    QueuedDownloadManager* manager = Manager();
    if (!manager) return;
    if (video_) {
        engine::Debug::Log(std::string("Internet State Updated to ") + (status ? "True" : "False"));
        if (status) {
            manager->DeleteNointernetPopUp();
            manager->ResumeDownloadingContent(itemID, VideoAndAudioLoader::videoOrAudioUrl, GetAssetPath());
        } else {
            manager->StopDownloading(itemID);
            manager->SpawnInternetPopUp();
        }
    } else if (audio_) {
        if (status) {
            manager->DeleteNointernetPopUp();
            StartAudioProgress();
        } else {
            StopAudioProgress();
            manager->SpawnInternetPopUp();
        }
    }
}

// ---- audio main button ----

void VideoDownloadAndSave::RegisterMainButtonAnimation() {
    // Removed before it is added, so repeated start events leave one cancel handler rather than
    // several. Nothing turns yet: this method only prepares for the cancel.
    audioListPrefab::CancelAudioMainButtonAnimation.RemoveBound(this, kTag);
    audioListPrefab::CancelAudioMainButtonAnimation.AddBound(this, kTag,
                                                             [self = engine::Ref<VideoDownloadAndSave>(this)] {
                                                                 if (auto* alive = self.Get())
                                                                     alive->CancelAudioAnimation();
                                                             });
}

void VideoDownloadAndSave::CancelAudioAnimation() {
    // The handler serves once and unbinds itself; the next start event binds it again.
    audioListPrefab::CancelAudioMainButtonAnimation.RemoveBound(this, kTag);
    if (!AnimationStarted || !slider.Get()) return;
    // The waiting has to end before the progress display starts, because both routines write the
    // fill of the same ring.
    StopQueueAnimation(true);
    isPlaying = true;
    ShowPauseMark(true);
    StartAudioProgress();
}

// The mean progress of the rows still alive, on a scale of 0 to 1. Rows at 1.0, 0.5 and 0.0 give
// 0.5, and a fourth row that no longer exists is left out of both sum and count.
float VideoDownloadAndSave::AudioAverage() const {
    const AudioList* list = _audioList.Get();
    if (!list) return 0.0f;
    float sum = 0.0f;
    int rows = 0;
    for (const auto& row : list->AudioListPrefabs) {
        if (const audioListPrefab* alive = row.Get()) {
            sum += alive->episodeProgress;
            ++rows;
        }
    }
    // Without a living row the answer is 0, which avoids a division by zero.
    return rows > 0 ? sum / static_cast<float>(rows) : 0.0f;
}

void VideoDownloadAndSave::StartAudioProgress() {
    // An earlier routine is stopped first, so callers may start the display repeatedly without two
    // routines writing the ring.
    StopAudioProgress();
    audioProgress_ = StartCoroutine(ShowAudioDownloadedProgress());
}

void VideoDownloadAndSave::StopAudioProgress() {
    if (audioProgress_) StopCoroutine(audioProgress_);
    audioProgress_.reset();
}

engine::Routine VideoDownloadAndSave::ShowAudioDownloadedProgress() {
    progress = 0.0f;
    ResetRingRotation();
    // Taken once before the loop, so a list that is already complete finishes at once without
    // drawing a partial ring.
    progress = AudioAverage();
    for (;;) {
        // Tests the average of the previous round. When it reaches 1.0 the full ring is therefore
        // shown for one frame before the routine ends.
        if (progress >= 1.0f) {
            engine::Debug::Log("Episode Progress Number Finished is =>>>>>> " + std::to_string(progress));
            // The average covers only living rows, so the list is asked separately whether all
            // episodes are complete. If it says no, the routine still ends and the ring stays as
            // it is.
            if (const AudioList* list = _audioList.Get(); list && list->AllEpisodesCompleted()) ShowDownloaded();
            co_return;
        }
        progress = AudioAverage();
        SetRing(progress);
        co_await engine::NextFrame{};
    }
}

// ---- bound in the scene ----

void VideoDownloadAndSave::PauseDownload() {
    isPlaying = false;
    ShowPauseMark(false);
    // The ring is left alone, so it goes on showing how far the download had come.
    if (QueuedDownloadManager* manager = Manager()) manager->StopDownloading(itemID);
}

void VideoDownloadAndSave::okPopUpButton() {
    if (engine::GameObject* popup = noInternetPopUp.Get()) popup->SetActive(false);
}

void VideoDownloadAndSave::OnNoInternetYesButtonClick() {
    // Acts once each time noInternetBool is set. The flag is cleared before the manager is looked
    // up, so it is used up even when no manager is alive.
    if (!noInternetBool) return;
    noInternetBool = false;
    QueuedDownloadManager* manager = Manager();
    if (!manager) return;
    // The removal keeps a handler bound by Start from being doubled, which would run
    // UpdateProgressSlider twice for each report.
    QueuedDownloadManager::ProgressCallback.RemoveBound(this, kTag);
    QueuedDownloadManager::ProgressCallback.AddBound(
        this, kTag, [self = engine::Ref<VideoDownloadAndSave>(this)](std::string id, float p, bool status) {
            if (auto* alive = self.Get()) alive->UpdateProgressSlider(id, p, status);
        });
    // The same request as a tap on a video, so the marks are again read from the manager only
    // afterwards.
    manager->ButtonClickForDonwloading(itemID, VideoAndAudioLoader::videoOrAudioUrl, GetAssetPath());
    if (UsesSimpleClient()) {
        ShowPauseMark(manager->IsPlaying(itemID));
    } else if (manager->GetStatus(itemID) == Status::kDownloading) {
        engine::Debug::Log("Video Resumed");
        ShowPauseMark(true);
    } else {
        ShowPauseMark(false);
    }
}

// Copies the manager's progress to the ring each frame until it reaches 100, the manager is gone
// or the progress cannot be read. The id is taken by value because the routine outlives the
// caller's string. The pause mark stays on at the end, whichever way it ends.
engine::Routine VideoDownloadAndSave::CheckIfDownloadQueued(std::string id) {
    ShowPauseMark(true);
    for (;;) {
        QueuedDownloadManager* manager = Manager();
        if (!manager) co_return;
        float value = 0.0f;
        try {
            value = manager->GetCurrentProgress(id);
        } catch (const std::exception&) {
            co_return;
        }
        if (value >= 100.0f) co_return;
        // A percentage again, so 60 fills the ring to 0.6.
        SetRing(value / 100.0f);
        co_await engine::NextFrame{};
    }
}

// ---- going away ----

void VideoDownloadAndSave::OnDestroy() {
    QueuedDownloadManager* manager = Manager();
    // With the simple client, a download that was started but is not playing now is stopped along
    // with the control. One that is playing is left running and goes on without this button.
    if (video_ && manager && UsesSimpleClient() && manager->HasStartedDownload(itemID) && !manager->IsPlaying(itemID))
        manager->StopDownloading(itemID);
    // The handlers go before the manager is released, since removing two of them needs the
    // manager.
    Unsubscribe();
    // Only a control that took up one of the two modes releases the manager.
    if (manager && (video_ || audio_)) manager->Release();
    try {
        InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    } catch (const std::exception&) {}
}

void VideoDownloadAndSave::Fields(engine::FieldVisitor& visitor) {
    // The base class visits its own fields first. The quoted names are what the visitor sees, so a
    // member may be renamed as long as its string stays the same.
    ScriptBehaviour::Fields(visitor);
    visitor.Field("slider", slider);
    visitor.Field("tick", tick);
    visitor.Field("download", download);
    visitor.Field("pauseDownload", pauseDownload);
    visitor.Field("_audioList", _audioList);
    visitor.Field("noInternetPopUp", noInternetPopUp);
    visitor.Field("noInternetBool", noInternetBool);
    visitor.Field("rotatingSpeed", rotatingSpeed);
}
