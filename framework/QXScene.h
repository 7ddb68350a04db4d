#pragma once
// QXScene: the root component of a catalog scene (home, search, loading, the loaders, the back actions).
// - At its first frame it subscribes OnInitialized to Initializor::OnInitialized, makes sure the global
//   sound player exists (SoundsManager::CheckForExistence) and adds an empty "SafeAreaHelper" object (the
//   notch simulator of the editor has nothing to do outside it). A root that starts after the app's
//   start-up has finished hears OnInitialized only if the event is raised again.
// - OnBackButtonPressed() is the scene's back action, called by its on-screen back controls; the base
//   shows the "QuitPopup" popup. The device back key is handled elsewhere (scene navigation).
// - A subclass that overrides Start or OnDestroy calls the base's; OnDestroy unsubscribes.
#include "platform/engine/ScriptBehaviour.h"

class QXScene : public engine::ScriptBehaviour {
public:
    virtual void OnBackButtonPressed();
    // Called for every root alive when Initializor::OnInitialized is raised; empty in the base.
    virtual void OnInitialized() {}

protected:
    QXScene() = default;

    void Start() override;
    void OnDestroy() override;

    void CreateSafeAreaHelper();
};
