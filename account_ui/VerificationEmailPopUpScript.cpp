/*
 * Guides a newly registered account from the verification mail to its first profile or the home
 * scene. OK asks the auth service for the profile status; a confirmed address leads on to
 * PlayfabDataFetched, at once if the server data is already there or else when the fetch
 * completes. Edit e-mail signs out and returns to a scene where the address can be entered again.
 * The asynchronous steps can outlast the popup, so they reach it through a Ref or do without it.
 */
#include "account_ui/VerificationEmailPopUpScript.h"

#include <exception>
#include <memory>
#include <string>

#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayerDataManager.h"
#include "framework/DataManager.h"
#include "framework/GeneralAudioData.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kRegistrationScene = "RegistrationScene";
constexpr const char* kIntroScene = "IntroAnimationScene";
constexpr const char* kHomeScene = "HomeScene";

// Profiles the account itself holds: a reset's default profile the server never saw is none of them.
int ProfilesHeld() {
    // Checked before the list, since the placeholder is itself an entry there and would otherwise
    // count as a held profile.
    if (PlayerDataManager::HoldsPlaceholderProfile()) return 0;
    int held = 0;
    // Empty slots are skipped: a list of three entries with one null gives 2. A missing list gives
    // 0.
    if (PlayerDataManager::PlayerProfileList)
        for (const auto& profile : *PlayerDataManager::PlayerProfileList)
            if (profile) ++held;
    return held;
}

}  // namespace

VerificationEmailPopUpScript::VerificationEmailPopUpScript() {
    OptOutOfFrameCalls();
    // Registered once for the class, when the first popup is constructed.
    static const bool registered = engine::MethodRegistry::Register<VerificationEmailPopUpScript>(
                                       "OnOkayPressed", &VerificationEmailPopUpScript::OnOkayPressed) &&
                                   engine::MethodRegistry::Register<VerificationEmailPopUpScript>(
                                       "OnEditEmailPressed", &VerificationEmailPopUpScript::OnEditEmailPressed);
    (void)registered;
}

void VerificationEmailPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("okayButton", okayButton);
    visitor.Field("editEmailButton", editEmailButton);
    visitor.Field("email", email);
}

void VerificationEmailPopUpScript::Start() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    // The listeners hold this Ref and not a bare this, so a press arriving after the popup is
    // destroyed is ignored.
    const engine::Ref<VerificationEmailPopUpScript> self(this);
    if (engine::Button* ok = okayButton.Get())
        ok->onClick.AddListener([self] {
            if (VerificationEmailPopUpScript* alive = self.Get()) alive->OnOkayPressed();
        });
    if (engine::Button* edit = editEmailButton.Get())
        edit->onClick.AddListener([self] {
            if (VerificationEmailPopUpScript* alive = self.Get()) alive->OnEditEmailPressed();
        });
    if (engine::Text* line = email.Get()) line->SetText(kEmailSentPrefix + PlayFabAuthService::Email());
    // The registration has reached its end: logins fetch the account's data again.
    DataManager::isRegistrationActive = false;
}

// May be called when no loading popup is up. Clearing the reference lets the next OK press make a
// new one.
void VerificationEmailPopUpScript::DestroyLoadingPopup() {
    if (engine::GameObject* busy = popUpLoading.Get()) engine::Object::Destroy(busy);
    popUpLoading = {};
}

void VerificationEmailPopUpScript::OnOkayPressed() {
    OnBoardingUImanager::PlayTapSound();
    try {
        // A loading popup still up from an earlier press is reused, so repeated presses do not
        // stack several.
        if (!popUpLoading.Get())
            popUpLoading = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
        // With no loading popup to show, the check is not started and the player can press OK
        // again.
        if (!popUpLoading.Get()) return;
        const engine::Ref<VerificationEmailPopUpScript> self(this);
        PlayFabAuthService::Instance().GetPlayerProfile(
            [self](std::optional<EmailVerificationStatus> status) {
                if (VerificationEmailPopUpScript* alive = self.Get()) alive->OnProfileStatus(status);
            },
            [self] {
                // No answer to go on: the parent may press OK again.
                if (VerificationEmailPopUpScript* alive = self.Get()) alive->DestroyLoadingPopup();
            });
    } catch (const std::exception& exception) {
        engine::Debug::LogErrorFormat("VerificationEmailPopUpScript: the check could not start: {}", exception.what());
    }
}

// The loading popup goes first, whatever the answer, so that the message or the next step is not
// covered by it.
void VerificationEmailPopUpScript::OnProfileStatus(std::optional<EmailVerificationStatus> status) {
    DestroyLoadingPopup();
    // An empty optional compares unequal to Confirmed, so an answer without a status is treated as
    // not verified. The popup stays open for another try.
    if (status != EmailVerificationStatus::Confirmed) {
        if (engine::Text* line = email.Get()) line->SetText(kNotVerifiedMessage);
        return;
    }
    if (PlayerDataManager::GetUserServerDataFetched) {
        PlayfabDataFetched(true);
    } else {
        // Runs once at the fetch's next completion, also when this popup has closed by then.
        auto token = std::make_shared<engine::Event<bool>::Token>(0);
        *token = PlayerDataManager::dataFetechStatusAction.Add([token](bool succeeded) {
            // The listener needs its own token to remove itself, but Add returns that token only
            // after the lambda has been made. The shared pointer bridges this: the lambda holds
            // the pointer, and the value is filled in afterwards. Without the removal, each later
            // fetch would load a scene or open the profile popup again.
            PlayerDataManager::dataFetechStatusAction.Remove(*token);
            PlayfabDataFetched(succeeded);
        });
        // Called after the listener is added, so that even a fetch completing immediately is
        // heard.
        PlayerDataManager::GetUserServerData();
    }
    // The popup closes without waiting for the fetch. This works because PlayfabDataFetched is
    // called without an instance and the listener captures only the token.
    engine::Object::Destroy(gameObject());
}

void VerificationEmailPopUpScript::PlayfabDataFetched(bool) {
    // Set before any scene or popup is opened, so that what follows already sees the address as
    // verified.
    DataManager::isEmailVerified = true;
    const int held = ProfilesHeld();
    if (held > 0) {
        // An account that already has children keeps them: a count of 0 here would make the next new
        // profile overwrite the first one on the backend.
        if (PlayerDataManager::TotalPlayerProfileCount < held) {
            // With two profiles held and a count of 0, for example, this logs both numbers and the
            // count is raised to the list's size. A count equal to or above the held number is
            // left alone.
            engine::Debug::LogWarningFormat(
                "VerificationEmailPopUpScript: the account holds {} profiles but counted {}; keeping the profiles",
                held, PlayerDataManager::TotalPlayerProfileCount);
            // The list cannot be null here, since held is above 0 only when it has entries. Its
            // full size is used, empty slots included: three entries with one null give a held
            // number of 2 but a count of 3.
            PlayerDataManager::TotalPlayerProfileCount = static_cast<int>(PlayerDataManager::PlayerProfileList->size());
            PlayerDataManager::SetTotalPlayerProfileCount();
        }
        OnBoardingUImanager::LoadThroughNavigator(kHomeScene);
        return;
    }
    // Reached only when the account holds no profile, so the count starts from zero before the
    // player creates the first one.
    PlayerDataManager::TotalPlayerProfileCount = 0;
    PlayerDataManager::SetTotalPlayerProfileCount();
    PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
}

// Clears the session before leaving: the player data is reset, the remembered login dropped and
// the two legacy preference keys deleted. The scene is loaded only after that, so it starts
// without the old account's data.
void VerificationEmailPopUpScript::OnEditEmailPressed() {
    OnBoardingUImanager::PlayTapSound();
    DestroyLoadingPopup();
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    PlayFabAuthService::ClearRememberMe();
    engine::Preferences::DeleteKey(std::string(PlayerDataManager::LegacyProfileListPrefKey));
    engine::Preferences::DeleteKey(std::string(PlayerDataManager::LegacyAccountInfoPrefKey));
    // One save after both deletions writes them out together.
    engine::Preferences::Save();
    // The target depends on where the popup was opened: login returns to login, while registration
    // and the intro both lead to registration. In any other scene nothing is loaded and the popup
    // just closes.
    const std::string current = SceneSwitcher::CurrentScene();
    if (current == kLoginScene)
        OnBoardingUImanager::LoadThroughNavigator(kLoginScene);
    else if (current == kRegistrationScene || current == kIntroScene)
        OnBoardingUImanager::LoadThroughNavigator(kRegistrationScene);
    engine::Object::Destroy(gameObject());
}
