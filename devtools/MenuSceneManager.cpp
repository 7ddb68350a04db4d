/*
 * Lets a tester choose a track, download or delete its file, and go on to the playing scene. Awake
 * builds the static maps and the ordered ids_, then selects the first track. A non-null _request
 * means that a download is running: Save sets it, and the finished callback or CancelDownload
 * clears it. Whatever changes the selection, the saved file or the download ends in RefreshView,
 * which works out the controls from that state. The maps and SelectedAudioInfo are static, so they
 * outlive this object when the scene changes.
 */
#include "devtools/MenuSceneManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalog/DownloadItemId.h"
#include "devtools/DownloadTester.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/DownloadHandler.h"
#include "platform/net/WebRequest.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Assets {

namespace {
// Hides the button's whole object, where switching its interactable state would leave it visible.
void Show(const engine::Ref<engine::Button>& button, bool visible) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(visible);
}
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.Get()) o->SetActive(visible);
}
bool Online() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }
}  // namespace

// The static maps may still hold entries from an earlier visit to the scene, so they are emptied
// and filled again. ids_ keeps the order of _audioInfos, which the maps lose by sorting on Id.
void MenuSceneManager::Awake() {
    _folderToSaveAudios = engine::Application::PersistentDataPath().string() + "/";
    AudioInfoById.clear();
    AudioStateById.clear();
    ids_.clear();
    for (const AudioInfo& info : _audioInfos) {
        if (!DownloadItemId::CheckSafe(info.Id, "MenuSceneManager")) continue;
        // The first entry with an Id wins. Were repeats let into ids_, SelectNextTrack would find
        // the first match each time: with a, b, a, c it would circle between a and b and not reach
        // c.
        if (AudioInfoById.count(info.Id)) continue;
        AudioInfo resolved = info;
        resolved.Url = DownloadTester::ResolveUrl(info.Url);
        AudioInfoById[info.Id] = resolved;
        AudioState state;
        state.Id = info.Id;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not saved.
        std::error_code ec;
        const std::filesystem::path saved = _folderToSaveAudios + info.Id;
        if (std::filesystem::is_regular_file(saved, ec)) state.LocalUrl = saved.string();
        AudioStateById[info.Id] = state;
        ids_.push_back(info.Id);
    }
    _isConnectedToInternet = Online();
    Show(_connectionErrorLabel, false);
    if (!ids_.empty()) SelectTrack(ids_.front());
}

void MenuSceneManager::Start() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (MenuSceneManager::*method)()) {
        engine::Button* b = button.Get();
        if (!b) return;
        auto self = engine::Ref<MenuSceneManager>(this);
        listeners_.emplace_back(button, b->onClick.AddListener([self, method] {
            if (MenuSceneManager* menu = self.Get()) (menu->*method)();
        }));
    };
    bind(_playButton, &MenuSceneManager::PlayPressed);
    bind(_saveButton, &MenuSceneManager::Save);
    bind(_deleteButton, &MenuSceneManager::Delete);
    bind(_nextTrackButton, &MenuSceneManager::SelectNextTrack);
}

// An unknown id changes nothing. The download is cancelled before the view is refreshed, so
// RefreshView finds no request and can offer save for the new track. Choosing the current track
// again cancels its download too.
void MenuSceneManager::SelectTrack(const std::string& id) {
    auto found = AudioInfoById.find(id);
    if (found == AudioInfoById.end()) return;
    SelectedAudioInfo = found->second;
    _selectedAudioId = id;
    if (engine::Text* label = _audioDropdown.Get()) label->SetText(id);
    CancelDownload();
    RefreshView();
}

void MenuSceneManager::SelectNextTrack() {
    if (ids_.empty()) return;
    auto at = std::find(ids_.begin(), ids_.end(), _selectedAudioId);
    // With 3 tracks, index 2 gives (2 + 1) % 3 = 0. A selection that is not in the list starts
    // from the first track.
    const std::size_t next = at == ids_.end() ? 0 : (static_cast<std::size_t>(at - ids_.begin()) + 1) % ids_.size();
    SelectTrack(ids_[next]);
}

// Save and the progress bar exclude each other, and a saved file hides both. The fill is reset
// only when no download runs, because Update drives it during one.
void MenuSceneManager::RefreshView() {
    auto state = AudioStateById.find(_selectedAudioId);
    const bool saved = state != AudioStateById.end() && state->second.LocalUrl.has_value();
    const bool downloading = _request != nullptr;
    Show(_deleteButton, saved);
    Show(_saveButton, !saved && !downloading);
    Show(_downloadingProgressBar, !saved && downloading);
    if (engine::Image* fill = _progressBarImage.Get(); fill && !downloading) fill->SetFillAmount(0);
    if (engine::Text* label = _playButtonText.Get()) label->SetText(saved ? "PLAY NOW" : "PLAY ONLINE");
}

void MenuSceneManager::Save() {
    auto info = AudioInfoById.find(_selectedAudioId);
    // One download at a time: a second press does nothing while _request is set.
    if (info == AudioInfoById.end() || _request) return;
    const std::string id = info->first;
    _request = engine::WebRequest::Get(info->second.Url);
    auto self = engine::Ref<MenuSceneManager>(this);
    std::weak_ptr<engine::WebRequest> weak = _request;
    _request->SendWebRequest(this)->completed.Add([self, weak, id](engine::AsyncOperation&) {
        MenuSceneManager* menu = self.Get();
        auto done = weak.lock();
        // A request that was cancelled or replaced is no longer _request, so its late completion
        // must not clear the newer one or store a file.
        if (!menu || !done || done != menu->_request) return;
        // Cleared before RefreshView, which would otherwise still show the progress bar. The local
        // pointer keeps the request alive while its result is read.
        menu->_request.reset();
        const bool ok = done->result() == engine::WebRequestResult::Success;
        std::string error = done->error();
        if (ok) {
            const std::filesystem::path target = menu->_folderToSaveAudios + id;
            const std::string bytes = done->downloadHandler() ? done->downloadHandler()->text() : std::string();
            if (auto written = engine::WriteFileAtomically(target, bytes); !written)
                error = written.error();
            else
                AudioStateById[id].LocalUrl = target.string();
        }
        engine::Debug::Log(std::string("downloading finished: ") + (ok ? "True" : "False") + "; " + error);
        menu->RefreshView();
    });
    RefreshView();
}

void MenuSceneManager::Delete() {
    auto state = AudioStateById.find(_selectedAudioId);
    if (state == AudioStateById.end() || !state->second.LocalUrl) return;
    std::error_code ec;
    // A file that is already gone is not an error for remove, which then leaves ec clear.
    std::filesystem::remove(*state->second.LocalUrl, ec);
    if (ec)
        engine::Debug::LogWarning("MenuSceneManager: could not delete " + *state->second.LocalUrl + ": " +
                                  ec.message());
    state->second.LocalUrl.reset();
    RefreshView();
}

// The connection matters only for a track with no saved file. The download is cancelled once it is
// certain that the scene will change, so a refused press leaves it running.
void MenuSceneManager::PlayPressed() {
    auto state = AudioStateById.find(_selectedAudioId);
    const bool saved = state != AudioStateById.end() && state->second.LocalUrl.has_value();
    if (!_isConnectedToInternet && !saved) {
        engine::Debug::Log("can't start without internet");
        return;
    }
    if (!SelectedAudioInfo) return;
    CancelDownload();
    engine::SceneManager::LoadScene(kAudioScene);
}

// May be called with no download running, as SelectTrack, PlayPressed and OnDestroy do.
void MenuSceneManager::CancelDownload() {
    if (!_request) return;
    _request->Abort();
    _request.reset();
}

void MenuSceneManager::Update() {
    if (_request)
        if (engine::Image* fill = _progressBarImage.Get()) fill->SetFillAmount(_request->downloadProgress());
    const bool online = Online();
    if (online != _isConnectedToInternet) _isConnectedToInternet = online;
    // The label should be active exactly when offline, so equal values mean that it is wrong:
    // active while online, or hidden while offline. SetActive is therefore called only on a
    // change.
    if (engine::GameObject* label = _connectionErrorLabel.Get(); label && label->activeSelf() == online)
        label->SetActive(!online);
}

// Takes the click listeners off buttons that still exist, then stops a running download so that it
// does not outlast the menu.
void MenuSceneManager::OnDestroy() {
    for (auto& [button, token] : listeners_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    listeners_.clear();
    CancelDownload();
}

// The folder, the selection and the request are not visited; they are worked out while the scene
// runs.
void MenuSceneManager::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("_audioInfos", _audioInfos);
    visitor.Field("_playButtonText", _playButtonText);
    visitor.Field("_playButton", _playButton);
    visitor.Field("_saveButton", _saveButton);
    visitor.Field("_deleteButton", _deleteButton);
    visitor.Field("_downloadingProgressBar", _downloadingProgressBar);
    visitor.Field("_progressBarImage", _progressBarImage);
    visitor.Field("_audioDropdown", _audioDropdown);
    visitor.Field("_nextTrackButton", _nextTrackButton);
    visitor.Field("_connectionErrorLabel", _connectionErrorLabel);
}

}  // namespace Assets
