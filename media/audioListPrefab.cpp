/*
 * Runs one row of an audio episode list: it downloads the row's episode through a shared queue
 * manager, shows the state and plays the episode. AssignEpisode must come before Start, which ties
 * the row to the manager; Setup registers the download and subscribes to its progress and
 * completion. The manager's events carry an item id, so the handlers compare it with itemId and
 * ignore other rows' downloads. An empty itemId means nothing is assigned or the id was refused,
 * and it switches off the download side while streaming can still work.
 */
#include "media/audioListPrefab.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/DownloadItemId.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/InternetChecker.h"
#include "media/AudioControllerClass.h"
#include "media/AudioList.h"
#include "menu/MoreTextPanel.h"
#include "media/QXBackgroundAudio.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
constexpr std::uintptr_t kRowTag = 71;
}

audioListPrefab::audioListPrefab() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<audioListPrefab>("playAudioEpisodes", &audioListPrefab::playAudioEpisodes) &&
        engine::MethodRegistry::Register<audioListPrefab>("DownloadButtonClick", &audioListPrefab::DownloadButtonClick);
    (void)registered;
}

// ---- set-up ----

bool audioListPrefab::SelectedIsAudio() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio;
}

bool audioListPrefab::FileExists() const {
    std::error_code ec;
    return !filePath.empty() && std::filesystem::is_regular_file(filePath, ec);
}

void audioListPrefab::AssignEpisode(std::shared_ptr<QX::CatalogItem> episode, int index) {
    catalogItem = std::move(episode);
    indexOfAudioEpisode = index;
    // Old values are cleared first so that a null episode or a refused id cannot leave the
    // previous episode's file behind. The URL is filled in before the check, so a refused id still
    // has something to stream but no path to download to.
    itemId.clear();
    filePath.clear();
    url.clear();
    if (!catalogItem) return;
    url = AudioControllerClass::UrlOf(*catalogItem);
    if (!DownloadItemId::CheckSafe(catalogItem->itemId, "audioListPrefab")) return;
    itemId = catalogItem->itemId;
    filePath = VideoDownloadAndSave::GetFilePath(itemId + ".mp3", BundleType::Audio);
}

bool audioListPrefab::InDownloadedList() const {
    if (itemId.empty()) return false;
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    // An account without an email is looked up under an empty string, and a lookup that returns
    // nothing counts as not downloaded.
    const std::string email = account && account->email ? *account->email : std::string();
    auto rows = DatabaseManager::GetDownloadedCatalogBundle(email, PlayerDataManager::CurrentPlayerProfileIndex);
    return rows && std::find(rows->begin(), rows->end(), itemId) != rows->end();
}

void audioListPrefab::Start() {
    // Leaving here keeps started_ false, so OnDestroy skips the unbinding that belongs to this
    // method.
    if (!SelectedIsAudio() || !catalogItem) return;
    started_ = true;
    if (downloadImage && !down) down = engine::Ref<engine::Image>(downloadImage->GetComponent<engine::Image>());
    // Bound before the early returns below, so a row that is already downloaded or cannot be
    // downloaded still follows the selection.
    CheckCurrentAudioEpisode.AddBound(this, kRowTag, [this] { changeSelectedEpisode(); });
    // An episode whose id names no file (refused when it was assigned) has nothing to download.
    if (itemId.empty()) return;
    if (InDownloadedList()) {
        ShowDownloaded();
        return;
    }
    // subscribed_ is set at the end of Setup, so a row that was already set up does not initialise
    // its download again.
    if (!subscribed_) Setup(catalogItem, url, filePath);
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || itemId.empty()) return;
    // The row may be built while its download is already going, so it takes over the running or
    // queued look here. DownloadCoroutineManagerStatus decides which of the manager's two answers
    // applies.
    const bool running = manager->DownloadCoroutineManagerStatus
                             ? manager->IsPlaying(itemId)
                             : manager->GetStatus(itemId) == QXDownloadManager::DownloadStatus::kDownloading;
    if (running) ShowPauseMark(true);
    if (manager->IFExistsInQueue(itemId)) StartQueueAnimation(itemId);
    manager->OnQueuedAction.AddBound(this, kRowTag, [this](std::string id) { StartQueueAnimation(id); });
    manager->SpriteUpdate.AddBound(this, kRowTag, [this](std::string id) { UpdateSprite(id); });
    InternetChecker::OnInternetStatusUpdated.AddBound(this, kRowTag,
                                                      [this](bool online) { OnInternetStatusUpdate(online); });
}

void audioListPrefab::Setup(const std::shared_ptr<QX::CatalogItem>& episode, std::string episodeUrl, std::string path) {
    if (!catalogItem) catalogItem = episode;
    itemId = episode && DownloadItemId::CheckSafe(episode->itemId, "audioListPrefab") ? episode->itemId : std::string();
    url = std::move(episodeUrl);
    filePath = std::move(path);
    if (FileExists()) {
        isCompleted = true;
        episodeProgress = 1.0f;
    }
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || itemId.empty()) return;
    // Without title data ChunkValue keeps its current value; with it, a value that cannot be
    // parsed becomes 1.
    if (TitleDataManager* titleData = TitleDataManager::SharedManager(); titleData && titleData->DownloadChunkValues())
        ChunkValue = titleData->DownloadChunkValues()->ParseVideoChunkSize().value_or(1);
    manager->Initialize(itemId, url, filePath, itemId + ".mp3", ChunkValue);

    // Setup can be called again, so earlier bindings go first and each callback stays bound once.
    // The callbacks hold a Ref and test it, so one that fires after the row is gone does nothing.
    Unsubscribe();
    auto self = engine::Ref<audioListPrefab>(this);
    QueuedDownloadManager::ProgressCallback.AddBound(this, kRowTag, [self](std::string id, float percent, bool flag) {
        if (audioListPrefab* row = self.Get()) row->OnProgress(id, percent, flag);
    });
    QueuedDownloadManager::OnCompleteCallBack.AddBound(this, kRowTag, [self](std::string id) {
        if (audioListPrefab* row = self.Get()) row->OnComplete(id);
    });
    subscribed_ = true;
}

// ---- download control ----

void audioListPrefab::DownloadButtonClick() {
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || itemId.empty()) return;
    // The manager decides what the press means, so the row reads the queue and status only
    // afterwards.
    manager->ButtonClickForDonwloading(itemId, url, filePath);
    // Asked to run and put in the queue: the row shows its waiting animation.
    if (manager->IFExistsInQueue(itemId)) StartQueueAnimation(itemId);
    UpdateSprite(itemId);
}

void audioListPrefab::UpdateSprite(const std::string& id) {
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || id != itemId || itemId.empty()) return;
    if (manager->DownloadCoroutineManagerStatus) {
        ShowPauseMark(manager->IsPlaying(id));
        return;
    }
    switch (manager->GetStatus(id)) {
        case QXDownloadManager::DownloadStatus::kDownloading: ShowPauseMark(true); break;
        case QXDownloadManager::DownloadStatus::kComplete: manager->OnDownloadCompleted(id); break;
        default: ShowPauseMark(false); break;
    }
}

void audioListPrefab::StartQueueAnimation(const std::string& id) {
    // The button and the manager's queue event can both report the same wait; isWaiting lets only
    // the first start the animation and raise the event.
    if (id != itemId || isWaiting) return;
    StartAudioMainButtonAnimation.Invoke();
    isWaiting = true;
    // isWaiting is set even for an inactive row, which gets no routine, so StopQueueAnimation has
    // to cope with an empty handle.
    if (gameObject()->activeInHierarchy()) queueAnimation_ = StartCoroutine(QueueAnimation());
}

void audioListPrefab::StopQueueAnimation() {
    isWaiting = false;
    if (queueAnimation_) StopCoroutine(queueAnimation_);
    queueAnimation_.reset();
}

engine::Routine audioListPrefab::QueueAnimation() {
    // Has no end of its own: StopQueueAnimation stops it. The turn is per frame and not scaled by
    // time, so a rotatingSpeed of 2 adds up to 120 over 60 frames.
    for (;;) {
        if (engine::Image* ring = loadingImage.Get()) {
            ring->SetFillAmount(0.4f);
            // Clockwise as the viewer sees it: negative about the axis facing them.
            ring->transform()->Rotate(engine::Vector3(0.0f, 0.0f, -rotatingSpeed));
        }
        co_await engine::NextFrame{};
    }
}

void audioListPrefab::OnProgress(const std::string& id, float percent, bool flag) {
    if (!flag || id != itemId || itemId.empty()) return;
    // The first progress report ends the wait. The routine has to stop, because it would keep
    // setting the ring to 0.4 over the real progress.
    if (isWaiting) {
        CancelAudioMainButtonAnimation.Invoke();
        StopQueueAnimation();
    }
    // 45 percent becomes 0.45; a report of 130 is held at 1.
    episodeProgress = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    SetRing(episodeProgress);
}

void audioListPrefab::OnComplete(const std::string& id) {
    if (id != itemId || itemId.empty()) return;
    // The analytics and the looks belong to a row on screen (with its ring); the state is kept either way.
    if (const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        loadingImage && bundle && !bundle->items.empty()) {
        // The list is known to be non-empty here, so the upper bound is at least 0. With 5 items
        // an index of 7 becomes 4 and -1 becomes 0.
        const int index =
            std::clamp(bundle->customData.AudioEpisodeIndex, 0, static_cast<int>(bundle->items.size()) - 1);
        const auto& current = bundle->items[static_cast<std::size_t>(index)];
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance(); analytics && current) {
            AnalyticsEvent e("book_download");
            e.Add({"-book name", current->displayName})
                .Add({"-book type",
                      std::string(engine::EnumNames<BundleType>::names[static_cast<int>(current->ClassType())])})
                .Add({"recommendation", DataControllerSynopsisScene::recommendationContent})
                .Add({"sub_content_name", ""});
            analytics->TrackEvent(std::move(e), true);
        }
    }
    // A download may complete without any progress report, so the waiting animation is ended here
    // too.
    StopQueueAnimation();
    isCompleted = true;
    ShowDownloaded();
    AudioListSpriteUpdate.Invoke();
}

void audioListPrefab::OnInternetStatusUpdate(bool online) {
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || !SelectedIsAudio() || itemId.empty()) return;
    if (online) {
        // Only a download the lost connection stopped goes on; one never asked for stays unstarted.
        if (!pausedOffline_) return;
        // Cleared before resuming, so a second online report does not resume the download again.
        pausedOffline_ = false;
        manager->ResumeDownloadingContent(itemId, url, filePath);
    } else {
        // Read before StopDownloading, since a stopped download would no longer count as running.
        // This branch sets the flag but does not clear it, so a repeated offline report does not
        // forget the download that has to go on.
        const bool running = manager->DownloadCoroutineManagerStatus
                                 ? manager->IsPlaying(itemId)
                                 : manager->GetStatus(itemId) == QXDownloadManager::DownloadStatus::kDownloading;
        if (running || manager->IFExistsInQueue(itemId)) pausedOffline_ = true;
        manager->StopDownloading(itemId);
    }
}

// ---- looks ----

void audioListPrefab::ShowPauseMark(bool shown) {
    if (engine::GameObject* mark = pauseDownload.Get()) mark->SetActive(shown);
}

void audioListPrefab::SetRing(float fill) {
    if (engine::Image* ring = loadingImage.Get()) ring->SetFillAmount(fill);
}

// The ring stands for a download under way, so it is emptied while episodeProgress goes to 1; the
// tick shows that the episode is there.
void audioListPrefab::ShowDownloaded() {
    ShowPauseMark(false);
    if (engine::Image* image = down.Get()) image->SetSprite(audioTick.Get());
    if (engine::Button* button = downloadImage.Get()) button->SetInteractable(false);
    SetRing(0.0f);
    episodeProgress = 1.0f;
}

void audioListPrefab::changeSelectedEpisode() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    // The selected row is settled first, so it shows the play sprite even when it is downloaded,
    // and its button is left as it was.
    if (indexOfAudioEpisode == bundle->customData.AudioEpisodeIndex) {
        if (engine::Image* image = down.Get()) image->SetSprite(playAudioEpisode.Get());
        if (engine::Image* back = background.Get()) back->SetSprite(selectedAudioEpisodeSprite.Get());
        return;
    }
    if (InDownloadedList()) {
        ShowPauseMark(false);
        if (engine::Image* image = down.Get()) image->SetSprite(audioTick.Get());
        if (engine::Button* button = downloadImage.Get()) button->SetInteractable(false);
        SetRing(0.0f);
    } else {
        ShowPauseMark(true);
        if (engine::Image* image = down.Get()) image->SetSprite(downloadSprite.Get());
        if (engine::Button* button = downloadImage.Get()) button->SetInteractable(true);
    }
    if (engine::Image* back = background.Get()) back->SetSprite(audioEpisodeUnSelectedSprite.Get());
}

// ---- playing the row's episode ----

void audioListPrefab::playAudioEpisodes() {
    if (!catalogItem) return;
    QXBackgroundAudio::Initialize();
    StartCoroutine(PlayRoutine());
}

engine::Routine audioListPrefab::PlayRoutine() {
    if (engine::Button* button = downloadImage.Get()) button->SetInteractable(true);
    // Repeats the path set-up from AssignEpisode so the file test uses this episode's path. An
    // unsafe id leaves itemId and filePath as they were.
    if (DownloadItemId::IsSafeFileName(catalogItem->itemId)) {
        itemId = catalogItem->itemId;
        filePath = VideoDownloadAndSave::GetFilePath(itemId + ".mp3", BundleType::Audio);
    }
    if (FileExists()) {
        ShowPauseMark(false);
        SetRing(0.0f);
        PlayEpisode();
        co_return;
    }
    url = AudioControllerClass::UrlOf(*catalogItem);
    // A one-byte probe: reachable is enough, the service fetches the rest.
    auto probe = engine::WebRequest::Get(url);
    probe->SetRequestHeader("Range", "bytes=0-0");
    // Limits how long a press can wait when the host does not answer.
    probe->SetTimeout(InternetChecker::PingTimeoutSeconds());
    co_await probe->SendWebRequest(this);
    // Only a connection error stops the routine; every other result goes on to play.
    if (probe->result() == engine::WebRequest::Result::ConnectionError) {
        if (engine::GameObject* notice = noInternetPopUp.Get()) notice->SetActive(true);
        engine::Debug::LogWarning("audioListPrefab: cannot reach episode \"" + catalogItem->displayName +
                                  "\": " + probe->error());
        co_return;
    }
    if (engine::GameObject* notice = noInternetPopUp.Get()) notice->SetActive(false);
    engine::Debug::Log("Audio is streaming from internet...");
    PlayEpisode();
}

void audioListPrefab::PlayEpisode() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    // The choice is written to the shared bundle before the panel and the player are called, so
    // what they read there is this row's episode. It stays written even when no player is found.
    bundle->customData.AudioEpisode = true;
    bundle->customData.AudioEpisodeIndex = indexOfAudioEpisode;
    DataControllerSynopsisScene::catalogitem = catalogItem;
    if (MoreTextPanel* panel = MoreTextPanel::instance.Get())
        panel->ShowAudioPanel();
    else
        AudioList::audioListFlag = false;
    AudioControllerClass* player = AudioControllerClass::instance.Get();
    if (!player) {
        engine::Debug::LogWarning("audioListPrefab: no audio-book player to play the episode");
        return;
    }
    // A playing player is given the new index and path list and set up again; an idle one has to
    // be initialised before Play.
    if (player->isPlaying) {
        engine::Debug::Log("Audio Episode is Resumed!");
        QXBackgroundAudio::ResumeAudioEpisode(indexOfAudioEpisode, player->GetPathLists(bundle));
        player->InitializeAudioEpisode();
    } else {
        player->initializAudioClass();
        player->Play();
    }
}

// ---- life cycle ----

void audioListPrefab::Unsubscribe() {
    if (!subscribed_) return;
    QueuedDownloadManager::ProgressCallback.RemoveBound(this, kRowTag);
    QueuedDownloadManager::OnCompleteCallBack.RemoveBound(this, kRowTag);
    subscribed_ = false;
}

void audioListPrefab::OnDestroy() {
    // Comes before the started_ check because Setup may have subscribed a row whose Start left
    // early or never ran.
    Unsubscribe();
    if (!started_) return;
    CheckCurrentAudioEpisode.RemoveAllBound(this);
    InternetChecker::OnInternetStatusUpdated.RemoveAllBound(this);
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager) return;
    manager->OnQueuedAction.RemoveAllBound(this);
    manager->SpriteUpdate.RemoveAllBound(this);
    manager->Release();
    // A download that was started but is not running now is stopped with its row; one that is
    // running goes on without it. The row's bindings are gone by then, so the stop cannot call
    // back into it.
    if (manager->DownloadCoroutineManagerStatus && !itemId.empty() && manager->HasStartedDownload(itemId) &&
        !manager->IsPlaying(itemId))
        manager->StopDownloading(itemId);
}

void audioListPrefab::Fields(engine::FieldVisitor& visitor) {
    // Only scene references and the rotation speed are visited; episode and download state come
    // from AssignEpisode and Setup.
    ScriptBehaviour::Fields(visitor);
    visitor.Field("downloadImage", downloadImage);
    visitor.Field("loadingImage", loadingImage);
    visitor.Field("background", background);
    visitor.Field("pauseDownload", pauseDownload);
    visitor.Field("noInternetPopUp", noInternetPopUp);
    engine::SpriteRefAccess::Visit(visitor, "audioTick", audioTick);
    engine::SpriteRefAccess::Visit(visitor, "downloadSprite", downloadSprite);
    engine::SpriteRefAccess::Visit(visitor, "playAudioEpisode", playAudioEpisode);
    engine::SpriteRefAccess::Visit(visitor, "selectedAudioEpisodeSprite", selectedAudioEpisodeSprite);
    engine::SpriteRefAccess::Visit(visitor, "audioEpisodeUnSelectedSprite", audioEpisodeUnSelectedSprite);
    visitor.Field("rotatingSpeed", rotatingSpeed);
}
