#pragma once
// Assets::MenuSceneManager: the scene "MenuScene" of the download-and-play test pair. A tester picks a
// track, saves it into the app data folder or deletes it, and plays it in "AudioScene" from the saved file
// or online.
//
// - Coming alive it indexes _audioInfos by Id (a Url beginning "{{BASE_URL}}" has the backend's address put
//   in, as in the download tester) (AudioInfoById, AudioStateById: LocalUrl is set when a file
//   named Id lies in the data folder), shows the first track as selected and hides the connection error.
//   A track whose Id is not a plain file name is left out with one log line: an Id becomes a path.
// - The track selector: _audioDropdown shows the selected Id; _nextTrackButton moves to the next track
//   (round). Selecting stores SelectedAudioInfo, cancels a running download and refreshes the view.
// - With a saved file: delete shown, save and the progress bar hidden, play reads "PLAY NOW"; without one:
//   save shown while no download runs, the progress bar while one does (its fill follows the download
//   every frame), delete hidden, play reads "PLAY ONLINE".
// - Save fetches Url; a download that ends without error is written atomically as <data>/<Id> and sets
//   LocalUrl; "downloading finished: <True|False>; <error>" is logged either way. Delete removes the
//   file and clears LocalUrl.
// - Each frame the connection error label shows while the platform reports no network.
// - Play: offline without a saved file logs "can't start without internet" and stays; otherwise the
//   download is cancelled and "AudioScene" is loaded.
// - Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/AudioInfo.h"
#include "devtools/AudioState.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class WebRequest;
}  // namespace engine

namespace Assets {

class MenuSceneManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kAudioScene = "AudioScene";

    std::vector<AudioInfo> _audioInfos;
    static inline std::map<std::string, AudioInfo> AudioInfoById;
    static inline std::map<std::string, AudioState> AudioStateById;
    static inline std::optional<AudioInfo> SelectedAudioInfo;

    engine::Ref<engine::Text> _playButtonText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _saveButton;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::GameObject> _downloadingProgressBar;
    engine::Ref<engine::Image> _progressBarImage;
    engine::Ref<engine::Text> _audioDropdown;
    engine::Ref<engine::Button> _nextTrackButton;
    engine::Ref<engine::GameObject> _connectionErrorLabel;

    std::string _folderToSaveAudios;
    std::string _selectedAudioId;
    std::shared_ptr<engine::WebRequest> _request;
    bool _isConnectedToInternet = true;

    void SelectTrack(const std::string& id);
    void SelectNextTrack();
    void Save();
    void Delete();
    void PlayPressed();
    void RefreshView();

    static void ResetForTests() {
        AudioInfoById.clear();
        AudioStateById.clear();
        SelectedAudioInfo.reset();
    }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CancelDownload();
    std::vector<std::string> ids_;
    std::vector<std::pair<engine::Ref<engine::Button>, std::uint64_t>> listeners_;
};

}  // namespace Assets

inline const engine::ResetRegistration registerMenuSceneManagerReset{
    engine::ResetStage::AppManagers, "MenuSceneManager", &Assets::MenuSceneManager::ResetForTests};
