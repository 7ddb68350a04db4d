#pragma once
// SynopsisButton: the content launcher of the synopsis scene ("SynopsisScene") for scene-based titles
// (picture books, interactive stories, games).
//
// - instance is the live launcher: the copy that woke last, absent once it is destroyed. Navigation's
//   scene loader reaches the launcher only through it.
// - LoadScene launches DataControllerSynopsisScene::catalogBundle again through the scene-bundle download
//   manager (AddressablesDownLoadManager::sharedInstance): its scene key is the bundle's scene name; a
//   bundle that is current and downloaded for this child opens at once, otherwise it downloads and the
//   play button waits. Without a selected scene-based bundle, a scene key or a manager it logs and does
//   nothing. SetInteractablePlayTrue marks the synopsis download as complete and makes the play button
//   usable again.
// - From its first frame until it is destroyed it follows the manager's static callbacks for the selected
//   bundle's item id: progress goes to downloadProgress (0 to 1), a finished download calls
//   SetInteractablePlayTrue, a failed one sets downloadFailed and gives the play button back so the child
//   can try again; a content scene of the selected bundle that did not load sets sceneLoadFailed and gives
//   the play button back too. At that first frame it also re-chains a download begun on an earlier visit.
// - bundleItemId (serialized, empty by default) makes a launcher of one fixed title: when set, LoadScene
//   first selects that bundle (DataControllerSynopsisScene::catalogBundle) from CatalogManager's loaded
//   tree, as a tile tap would; a title the tree does not hold (or no catalog yet) is logged and nothing
//   launches. Empty, the launcher serves whatever the tiles selected.
// - SelectTitle selects the fixed title only (as a tile tap would), without launching it: any kind of
//   title, audio books and videos included (these also choose their media URLs, VideoAndAudioLoader).
//   Without a bundleItemId it logs and does nothing.
// - LoadScene and SelectTitle are callable by name, so a scene can wire a button's onClick to them.
// - The continue question for an audio book: ContinuesDataPopUp is its object (the audio-book player shows
//   it); ContinueYes sets yesContinue and starts the player, which seeks to the saved position; ContinueNo
//   clears it and starts at episode 0. Both hide the question and are callable by name. isPlay is set once
//   the player's play button was pressed.
// - NOTE: the offer to continue a half-read title and the synopsis screen's looks belong to the synopsis
//   screen; this is the launcher's part only. Both operations are virtual so that the screen's launcher
//   variants can replace them.
// - Main thread only.
#include <string>

#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"

class SynopsisButton : public engine::ScriptBehaviour {
public:
    SynopsisButton() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SynopsisButton> instance;
    static void ResetForTests() { instance.Reset(); }

    virtual void LoadScene();
    virtual void SetInteractablePlayTrue();
    void SelectTitle();
    void ContinueYes();
    void ContinueNo();

    // The child chose to continue a half-heard audio book.
    static inline bool yesContinue = false;
    // The audio-book player's play button has been pressed.
    bool isPlay = false;
    engine::Ref<engine::GameObject> ContinuesDataPopUp;

    void Fields(engine::FieldVisitor& visitor) override;

    engine::Ref<engine::Button> playButton;
    // The item id of the one title this launcher opens; empty: the selected bundle.
    std::string bundleItemId;
    // The synopsis download has completed (the play button may start the title).
    bool isDownloadComplete = false;
    // The last download fraction reported for the selected bundle, 0 to 1.
    float downloadProgress = 0.0f;
    // The last download of the selected bundle did not succeed.
    bool downloadFailed = false;
    // The last attempt to open the selected bundle's scene did not load it.
    bool sceneLoadFailed = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The selected bundle's item id, empty without one.
    static std::string SelectedItemId();
    // Selects bundleItemId's bundle from the loaded catalog; false (logged) when it is not there.
    bool SelectFixedTitle();
    static void RegisterMethods();
    void OnDownloadProgress(const std::string& id, float fraction);
    void OnDownloadComplete(const std::string& id);
    void OnDownloadFailed(const std::string& id, const std::string& reason);
    void OnSceneLoadFailed(const std::string& key, const std::string& reason);
    void SetPlayInteractable(bool interactable);

    bool following_ = false;
};
inline const engine::ResetRegistration registerSynopsisButtonReset{engine::ResetStage::AppManagers, "SynopsisButton",
                                                                   &SynopsisButton::ResetForTests};
