/*
 * Fills the episode panel with one row per episode of the selected audio bundle, and answers
 * status questions about those rows. Start triggers the build; ShowListofAudio copies the row
 * template into the container, hands each copy its episode and index, and keeps the row in
 * AudioListPrefabs. The status checks and the bulk download then walk that list, skipping rows
 * whose reference no longer resolves. Showing and hiding the panel leaves the rows in place.
 */
#include "media/AudioList.h"

#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::uintptr_t kListTag = 72;

bool SelectedIsAudio() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio;
}
}  // namespace

bool AudioList::AllEpisodesCompleted() const {
    for (const auto& row : AudioListPrefabs)
        if (const audioListPrefab* alive = row.Get(); alive && alive->isCompleted) return true;
    return false;
}

bool AudioList::AllEpisodesQueued() const {
    const QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    // Without a download manager nothing can be reported as active, so the answer is false.
    if (!manager) return false;
    for (const auto& row : AudioListPrefabs)
        if (const audioListPrefab* alive = row.Get();
            alive && !alive->isCompleted && manager->IFExistsInQueue(alive->itemId))
            return true;
    return false;
}

bool AudioList::AnyAudioEpisodeActive() const {
    const QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager) return false;
    for (const auto& row : AudioListPrefabs) {
        const audioListPrefab* alive = row.Get();
        if (!alive) continue;
        // The manager's flag picks the source of truth: its own IsPlaying when set, otherwise the
        // item's recorded download status.
        const bool running = manager->DownloadCoroutineManagerStatus
                                 ? manager->IsPlaying(alive->itemId)
                                 : manager->GetStatus(alive->itemId) == QXDownloadManager::DownloadStatus::kDownloading;
        if (running) return true;
    }
    return false;
}

void AudioList::DownloadAllAudioEpisodes() {
    // Rows whose file already exists are skipped; the others go through the row's own button
    // handler, as if tapped.
    for (const auto& row : AudioListPrefabs)
        if (audioListPrefab* alive = row.Get(); alive && !alive->FileExists()) alive->DownloadButtonClick();
}

// ---- the panel ----

AudioList::AudioList() {
    OptOutOfFrameCalls();
    // The function-local static registers the method name once, however many lists are
    // constructed.
    static const bool registered =
        engine::MethodRegistry::Register<AudioList>("ShowAudioList", &AudioList::ShowAudioList);
    (void)registered;
}

void AudioList::Awake() {
    // The handler captures this, so OnDestroy must remove it before the object goes away.
    CloseAudioListOnRecommendationPopup.AddBound(this, kListTag, [this] {
        if (engine::RectTransform* panel = audioPanel.Get()) panel->gameObject()->SetActive(false);
    });
}

void AudioList::Start() {
    // A list without a row template keeps the rows it was given.
    if (!SelectedIsAudio() || !listPrefab) return;
    ShowListofAudio();
    gameObject()->SetActive(true);
}

void AudioList::OnDestroy() { CloseAudioListOnRecommendationPopup.RemoveAllBound(this); }

void AudioList::ShowListofAudio() {
    // The resets come before the checks, so a missing bundle, template or container leaves an
    // empty list, not the previous title's rows.
    AudioListPrefabs.clear();
    audioListFlag = true;
    DataControllerSynopsisScene::audioEpisodes.clear();
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    engine::RectTransform* container = listPanel.Get();
    // Up to four episodes pin the container by its top centre; with five or more it keeps the
    // pivot it already has.
    if (container && bundle->items.size() <= 4) container->SetPivot(engine::Vector2(0.5f, 1.0f));
    engine::GameObject* prefab = listPrefab.Get();
    if (!prefab || !container) {
        engine::Debug::LogWarning("AudioList: no row template or container; the episode list stays empty");
        return;
    }
    for (std::size_t i = 0; i < bundle->items.size(); ++i) {
        const auto& episode = bundle->items[i];
        engine::GameObject* copy = engine::Instantiate(prefab, container);
        copy->SetName("Episode" + std::to_string(i));
        if (engine::Text* label = copy->GetComponentInChildren<engine::Text>(true); label && episode)
            label->SetText(episode->displayName);
        auto* row = copy->GetComponent<audioListPrefab>();
        // A copy without the row component stays in the container but is not tracked, so a row's
        // place in AudioListPrefabs can differ from its episode index.
        if (!row) continue;
        row->AssignEpisode(episode, static_cast<int>(i));
        AudioListPrefabs.emplace_back(row);
    }
}

void AudioList::ShowAudioList() {
    // Undoes both ways of hiding: the popup event deactivates the object, while HideAudioPanel
    // scales it to zero.
    if (engine::RectTransform* panel = audioPanel.Get()) {
        panel->gameObject()->SetActive(true);
        panel->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (SoundsManager::generalAudioData) SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
}

void AudioList::HideAudioPanel() {
    audioListFlag = false;
    if (engine::RectTransform* panel = audioPanel.Get()) panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void AudioList::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("listPrefab", listPrefab);
    visitor.Field("listPanel", listPanel);
    visitor.Field("audioPanel", audioPanel);
    visitor.Field("AudioListPrefabs", AudioListPrefabs);
}
