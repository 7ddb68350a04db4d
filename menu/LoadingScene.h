#pragma once
// LoadingScene: the root of the catalog front end's first scene ("LoadingScene"). It decides where the app
// goes once the start-up managers of that scene are awake:
//
// - At its first frame (after the QXScene start) a first run of the install
//   (ZorlaAppManager::CheckFirstTimeAppRun, which also marks the run as no longer first) goes straight to
//   "OnBoardingScene"; any later run waits for the catalog (CatalogManager's OnDataFetched, from the
//   backend or the cache) and then opens "IntroAnimationScene". Both are plain engine scene loads: the
//   loading scene is never put on the navigator's back stack.
// - Only the first catalog publication decides: later ones (refreshes) load nothing more.
// - Without a CatalogManager in the scene it logs one error and stays.
// - The subscription is dropped when the root is destroyed (if the manager still exists).
// - OnBackButtonPressed does nothing: the loading scene has no back action.
// - Main thread only.
#include <cstdint>
#include <string_view>

#include "framework/QXScene.h"

class LoadingScene : public QXScene {
public:
    static constexpr std::string_view kOnBoardingScene = "OnBoardingScene";
    static constexpr std::string_view kIntroScene = "IntroAnimationScene";

    LoadingScene() { OptOutOfFrameCalls(); }

    // The catalog is in: opens the intro (once).
    void OnDataLoaded();
    void OnBackButtonPressed() override {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    bool introRequested_ = false;
};
