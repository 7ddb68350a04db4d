/*
 * Holds the start-up overlay up while two separate checks run each frame, then hands over to
 * ScreenManager. Update watches the first login and opens the no-connection screen when it fails,
 * with the retry callback restarting its timer. LateUpdate waits for both the minimum show time
 * and the backend, then starts DelayedPlay, which checks the app version, builds the menu, plays
 * the movie and ends in LoadMainMenu. The two checks share no flag, so ending the login watch does
 * not start the hand-over.
 */
#include "framework/StartupScreen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "backend/PlayFabManager.h"
#include "backend/RemoteTextLoaderManager.h"
#include "framework/OnBoardingMaster.h"
#include "framework/Version.h"
#include "menu/NoConnectionScreen.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Time.h"
#include "platform/video/FullScreenMovie.h"
#include "platform/video/VideoPlayer.h"

namespace {

// The initializer's side effect is what counts: it ties these names to the methods in
// MethodRegistry. Because of &&, a registration that returned false would skip those after it.
const bool registered =
    engine::MethodRegistry::Register<StartupScreen>("LoadMainMenu", &StartupScreen::LoadMainMenu) &&
    engine::MethodRegistry::Register<StartupScreen>("ShowNoConnectionScreen", &StartupScreen::ShowNoConnectionScreen) &&
    engine::MethodRegistry::Register<StartupScreen>("AttemptLogin", &StartupScreen::AttemptLogin) &&
    engine::MethodRegistry::Register<StartupScreen>("Unload", &StartupScreen::Unload) &&
    engine::MethodRegistry::Register<StartupScreen>("IntroVideoPlayer_PrepareCompleted",
                                                    &StartupScreen::IntroVideoPlayer_PrepareCompleted);

// Empty text counts as blank too, since all_of over no characters is true. The unsigned char
// parameter is needed because isspace is undefined for negative values other than EOF, and a plain
// char can be negative for bytes above 127.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void StartupScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("checkForInitialization", checkForInitialization);
    visitor.Field("minimumShowTime", minimumShowTime);
    visitor.Field("showTimer", showTimer);
    visitor.Field("checkForFirstTimeLogin", checkForFirstTimeLogin);
    visitor.Field("loginReattemptTimer", loginReattemptTimer);
    visitor.Field("loginReattemptTime", loginReattemptTime);
    visitor.Field("introVideoPlayer", introVideoPlayer);
    visitor.Field("isIntroPlaying", isIntroPlaying);
}

std::string StartupScreen::IntroMoviePath() {
    return (engine::Application::StreamingAssetsPath() / kIntroMovieFile).string();
}

void StartupScreen::Start() {
    (void)registered;
    // Set again here, so a false value put in through Fields does not keep the hand-over from
    // starting.
    checkForInitialization = true;
}

void StartupScreen::Update() {
    // The timer doubles as a latch. With a limit of 5, a step of 0.02 from 4.99 gives 5.01 and the
    // login is judged in that frame; later frames return on this line until
    // ShowNoConnectionScreen's callback sets the timer to 0.
    if (!checkForFirstTimeLogin || loginReattemptTimer >= loginReattemptTime) return;
    loginReattemptTimer += engine::Time::deltaTime();
    if (loginReattemptTimer < loginReattemptTime) return;

    const PlayFabManager* backend = PlayFabManager::Instance();
    if (backend && backend->loggedIn) {
        checkForFirstTimeLogin = false;
    } else if (backend && backend->cachedManifestExists()) {
        // The menu goes on with the cached story catalog.
        checkForFirstTimeLogin = false;
    } else {
        engine::Debug::Log("StartupScreen: no login and no cached stories; showing the no-connection screen");
        ShowNoConnectionScreen();
    }
}

void StartupScreen::LateUpdate() {
    if (showTimer < minimumShowTime) showTimer += engine::Time::deltaTime();
    // Both conditions must hold in the same frame: a backend ready after 0.3 s still waits for the
    // default 1 s, and a slower one is asked again each frame.
    if (!checkForInitialization || showTimer < minimumShowTime) return;
    const PlayFabManager* backend = PlayFabManager::Instance();
    if (!backend || !backend->isInitialised) return;
    // Cleared before the routine's first step, so the hand-over starts once.
    checkForInitialization = false;
    StartCoroutine(DelayedPlay());
}

engine::Routine StartupScreen::DelayedPlay() {
    checkForInitialization = false;

    const Zorla::Version installed = Zorla::Version::EngineCurrentVersion();
    // Starts equal to the installed version, so a blank or unreadable requirement leaves the
    // strict comparison below false and the flow goes on. An installed version equal to the
    // minimum passes too.
    Zorla::Version minimum = installed;
    const std::string required = RemoteTextLoaderManager::GetData().AndroidMinAppVersion;
    if (!IsBlank(required)) {
        engine::Result<Zorla::Version> parsed = Zorla::Version::Parse(required);
        if (parsed)
            minimum = *parsed;
        else
            engine::Debug::LogWarning("StartupScreen: the lowest supported app version '" + required +
                                      "' is not a version; treating it as no minimum");
    }
    if (minimum > installed) {
        engine::Debug::Log("StartupScreen: this app version " + installed.ToString() +
                           " is below the lowest supported " + minimum.ToString() +
                           "; showing the forced-update screen");
        // Deactivating the overlay stops this routine; the forced-update screen stays.
        gameObject()->SetActive(false);
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ChangeScreen(ScreenManager::MenuScreen::ForceUpdateVersion);
        else
            engine::Debug::LogError("StartupScreen: no ScreenManager in the menu to show the forced-update screen");
        co_return;
    }

    if (ScreenManager* screens = ScreenManager::Instance())
        screens->InitMenu();
    else
        engine::Debug::LogError("StartupScreen: no ScreenManager in the menu; the menu cannot be built");
    co_await engine::WaitForSeconds(1.0f);

    const std::string movie = IntroMoviePath();
    if (std::filesystem::exists(movie))
        co_await engine::FullScreenMovie::PlayAndWait(movie);
    else
        engine::Debug::LogError("StartupScreen: the intro movie " + movie + " is missing; going on without it");

    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    LoadMainMenu();
}

void StartupScreen::LoadMainMenu() {
    // Hiding the object also stops DelayedPlay, so that routine must make this call as its last
    // step.
    gameObject()->SetActive(false);
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) {
        engine::Debug::LogError("StartupScreen: no ScreenManager in the menu to hand over to");
        return;
    }
    if (OnBoardingMaster::RegisterFromOnboarding)
        screens->ChangeScreen(ScreenManager::MenuScreen::Register);
    else
        screens->ShowMainMenu();
}

void StartupScreen::ShowNoConnectionScreen() {
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) {
        engine::Debug::LogError("StartupScreen: no ScreenManager in the menu to show the no-connection screen");
        return;
    }
    // The callback checks a Ref because the overlay may be gone when the screen closes. The timer
    // goes back to 0 before the retry: Update returns early while it stands at the limit, and the
    // new login gets a full loginReattemptTime before it is judged.
    engine::Ref<StartupScreen> self(this);
    screens->ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext::InitialSetup, [self] {
        if (StartupScreen* overlay = self.Get()) {
            overlay->loginReattemptTimer = 0.0f;
            overlay->AttemptLogin();
        }
    });
}

void StartupScreen::AttemptLogin() {
    if (PlayFabManager* backend = PlayFabManager::Instance())
        backend->UpteteData();
    else
        engine::Debug::LogWarning("StartupScreen: no PlayFabManager alive; the login cannot be retried");
}

void StartupScreen::Unload() { engine::Object::Destroy(gameObject()); }

void StartupScreen::IntroVideoPlayer_PrepareCompleted(engine::VideoPlayer* source) {
    if (!source) return;
    source->Play();
    isIntroPlaying = true;
}
