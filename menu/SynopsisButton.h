#pragma once
// SynopsisButton: the content launcher of the synopsis scene ("SynopsisScene") for scene-based titles
// (picture books, interactive stories, games).
//
// - instance is the live launcher: the copy that woke last, absent once it is destroyed. Navigation's
//   scene loader reaches the launcher only through it.
// - LoadScene launches DataControllerSynopsisScene::catalogBundle again; SetInteractablePlayTrue marks the
//   synopsis download as complete and makes the play button usable again.
// - NOTE: only what navigation calls is here so far; the launch itself (download and version checks, the
//   continue offer, the scene-bundle download) comes with the synopsis screen. Both operations are
//   virtual so that the screen's launcher variants can replace them.
// - Main thread only.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class SynopsisButton : public engine::MonoBehaviour {
public:
    SynopsisButton() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SynopsisButton> instance;

    virtual void LoadScene();
    virtual void SetInteractablePlayTrue();

    engine::Ref<engine::Button> playButton;
    // The synopsis download has completed (the play button may start the title).
    bool isDownloadComplete = false;

protected:
    void Awake() override;
};
