/*
 * Keeps the two switches as plain values on the dialog and writes them out once, when Accept is
 * pressed. Each toggle flips its own value and hands the result to StoryMenuSwitch with the
 * matching state machine, so the picture follows the value. Accept then stores, reports, hides and
 * routes in that order, and a manager that is absent skips its own step without stopping the rest.
 */
#include "account_ui/MusicToggleScreen.h"

#include "account_ui/StoryMenuSwitch.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AudioManager.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tasks/StateMachine.h"

namespace {
// Set during static initialisation; the && chain stops at the first registration that returns
// false, leaving later names unregistered.
const bool registered = engine::MethodRegistry::Register<MusicToggleScreen>(
                            "OnToggleVideoButtonClicked", &MusicToggleScreen::OnToggleVideoButtonClicked) &&
                        engine::MethodRegistry::Register<MusicToggleScreen>(
                            "OnToggleMusicButtonClicked", &MusicToggleScreen::OnToggleMusicButtonClicked) &&
                        engine::MethodRegistry::Register<MusicToggleScreen>("OnAcceptButtonClicked",
                                                                            &MusicToggleScreen::OnAcceptButtonClicked);

void PlaySound(const engine::Ref<engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip.Get());
}

void Track(const char* name, bool value) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(
            AnalyticsEvent(name).Add({"SwitchTo", value}).Add({"Source", std::string("ToggleMusicDialog")}), true);
}
}  // namespace

void MusicToggleScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("hdToggleFSM", hdToggleFSM);
    visitor.Field("musicToggleFSM", musicToggleFSM);
    visitor.Field("musicEnabled", musicEnabled);
    visitor.Field("videoHDEnabled", videoHDEnabled);
}

void MusicToggleScreen::OnToggleVideoButtonClicked() {
    PlaySound(generalButtonSfx);
    videoHDEnabled = !videoHDEnabled;
    // The value is flipped before the switch moves, so the first press here goes from false to
    // true and the switch is told true.
    StoryMenuSwitch::Move(hdToggleFSM.Get(), videoHDEnabled);
}

void MusicToggleScreen::OnToggleMusicButtonClicked() {
    PlaySound(generalButtonSfx);
    musicEnabled = !musicEnabled;
    StoryMenuSwitch::Move(musicToggleFSM.Get(), musicEnabled);
}

void MusicToggleScreen::OnAcceptButtonClicked() {
    PlaySound(generalButtonSfx);
    if (ZorlaManager* app = ZorlaManager::Instance()) {
        app->SetIsVideoHDEnabled(videoHDEnabled);
        app->SetIsMusicEnabled(musicEnabled);
    } else {
        engine::Debug::LogWarning("MusicToggleScreen: no ZorlaManager; the choice is not stored");
    }
    // Sent even when nothing could be stored, so the events report what was chosen on the dialog,
    // not what was saved.
    Track("MusicControl", musicEnabled);
    Track("VideoHDControl", videoHDEnabled);
    gameObject()->SetActive(false);
    if (ScreenManager* router = ScreenManager::Instance())
        router->ChangeScreen(ScreenManager::MenuScreen::NotificationPrompt);
}
