#pragma once
// StartupScreen: the start-up overlay of the story menu's scene "Zorla". It stays up until the backend
// connection has loaded the stories (PlayFabManager::isInitialised) and at least minimumShowTime has
// passed, checks the lowest supported app version, plays the intro movie and hands over to ScreenManager.
//
// What a caller must know:
// - Login watch (Update): loginReattemptTime seconds after the overlay appears it judges the first login:
//   logged in, or a cached manifest to go on with, ends the watch; otherwise it opens the no-connection
//   screen, whose close restarts the timer and retries (PlayFabManager::UpteteData), so the judgement
//   repeats loginReattemptTime later. With no PlayFabManager alive the login counts as failed.
// - Hand-over check (LateUpdate, after every component's Update): starts DelayedPlay once.
// - DelayedPlay: a remote minimum version (RemoteTextLoaderManager::GetData().AndroidMinAppVersion) above
//   the installed one hides the overlay and opens the forced-update screen; nothing else happens. A blank
//   minimum means the installed version; one that does not parse is logged and treated as no minimum.
//   Otherwise the menu is built behind the overlay (ScreenManager::InitMenu), 1 s later "intro.mp4" from
//   the shipped read-only files plays full screen, and two frames after it ends LoadMainMenu runs. A
//   missing or broken movie is logged and the flow goes on.
// - LoadMainMenu hides the overlay; then the register screen when the onboarding slides chose to
//   register (OnBoardingMaster::RegisterFromOnboarding, left set), else ScreenManager::ShowMainMenu.
// - Timers count scaled time. Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace engine {
class VideoPlayer;
}

class StartupScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kIntroMovieFile = "intro.mp4";

    bool checkForInitialization = true;
    float minimumShowTime = 1.0f;
    float showTimer = 0.0f;
    bool checkForFirstTimeLogin = true;
    float loginReattemptTimer = 0.0f;
    float loginReattemptTime = 5.0f;
    engine::Ref<engine::VideoPlayer> introVideoPlayer;
    bool isIntroPlaying = false;

    void LoadMainMenu();
    void ShowNoConnectionScreen();
    void AttemptLogin();
    void Unload();
    void IntroVideoPlayer_PrepareCompleted(engine::VideoPlayer* source);

    // The intro movie's path: the shipped read-only files' folder and kIntroMovieFile.
    static std::string IntroMoviePath();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine DelayedPlay();
};
