#pragma once
// SettingsScreen: the story menu's settings page (router screen Settings).
//
// - When enabled it shows loginButton only while no e-mail account is signed in and logoutButton only
//   while one is, writes the player id into playfabIDText and sets the three switches to the stored values
//   at once.
// - A switch plays buttonSfx, flips the current value and moves (see StoryMenuSwitch). Video and music send
//   "VideoHDControl" / "MusicControl" with "SwitchTo" (the new value) and "Source" = "Settings" and store
//   the value in ZorlaManager (music also sets the mixer). Notifications send no event: switching them on
//   while the parent was never asked marks the prompt shown, then the value is stored.
// - The rows open their screens, pages and mail link; each plays buttonSfx first except log out.
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class StateMachine;
class Text;
}  // namespace engine

class SettingsScreen : public engine::ScriptBehaviour {
public:
    SettingsScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::GameObject> loginButton;
    engine::Ref<engine::GameObject> logoutButton;
    engine::Ref<engine::StateMachine> hdToggleFSM;
    engine::Ref<engine::StateMachine> musicToggleFSM;
    engine::Ref<engine::StateMachine> notificationsToggleFSM;
    engine::Ref<engine::Text> playfabIDText;
    bool musicEnabled = false;
    bool videoHDEnabled = false;
    bool notificationEnabled = false;

    static bool IsMusicEnabled();
    static bool IsVideoHDEnabled();
    static bool IsNotificationsEnabled();

    void SetCredentialsButton();
    void OnToggleVideoButtonClicked();
    void OnToggleMusicButtonClicked();
    void OnToggleNotificationButtonClicked();
    void OpenPrivacyPolicyScreen();
    void OpenTermsOfUse();
    void OnFaqButtonClick();
    void OnManageDownloadsClick();
    void OnShareTheLoveClick();
    void OnNewsletterSubscribeClick();
    void OnContactUsClick();
    void OnLoginButtonClick();
    void OnLogoutButtonClick();
    void OnPlayfabIDClick();

    // Form-style escaping with every "+" as "%20" (the mail links' escaping).
    static std::string MyEscapeURL(const std::string& text);
    // The support mail's body: room to write, then the device details.
    static std::string SupportMailBody();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    void PlayButtonSound();
};
