/*
 * Carries out a sign-up once RegistrationCompleteAction is raised: it shows a loading popup,
 * unlinks the silent login and asks PlayFabAuthService to register the account. The outcome comes
 * back through the service's login and error events, which Awake subscribes to and OnDestroy
 * leaves. Email and Password are static and must be filled before the action is raised.
 * RegistrationUImanager's page index and its movingToGettingStartedSceneCheck flag decide how much
 * of an answer is still acted on.
 */
#include "account_ui/RegistrationManager.h"

#include <exception>
#include <memory>

#include "account_ui/RegistrationUImanager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/services/AnalyticsClient.h"

void RegistrationManager::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("popUpParent", popUpParent);
    visitor.Field("errorText", errorText);
}

void RegistrationManager::ResetForTests() {
    RegistrationCompleteAction.Clear();
    Email.clear();
    Password.clear();
}

void RegistrationManager::TrackSignUp(const std::string& status, const std::string& errorType) {
    AnalyticsMaster* analytics = AnalyticsMaster::Instance();
    if (!analytics) return;
    analytics->TrackEvent(AnalyticsEvent("sign_up")
                              .Add({"status", status})
                              .Add({"error_type", errorType})
                              .Add({"sign_up_source", DataControllerSynopsisScene::registrationType.value_or("")}),
                          true);
}

void RegistrationManager::Awake() {
    // The handlers hold a Ref and look the object up on each event, so an event that outlives the
    // manager finds nothing and does nothing.
    const engine::Ref<RegistrationManager> self(this);
    completeToken_ = RegistrationCompleteAction.Add([self] {
        if (RegistrationManager* alive = self.Get()) alive->RegistrationCompleteActionMethod();
    });
    loginToken_ = PlayFabAuthService::OnLoginSuccess.Add([self](const engine::LoginResult& result) {
        if (RegistrationManager* alive = self.Get()) alive->RegisterSuccessCallback(result);
    });
    errorToken_ = PlayFabAuthService::OnPlayFabError.Add([self](const engine::BackendError& error) {
        if (RegistrationManager* alive = self.Get()) alive->RegisterFailCallback(error);
    });
}

void RegistrationManager::OnDestroy() {
    // The tokens remove just this manager's handlers; others on the same events stay.
    RegistrationCompleteAction.Remove(completeToken_);
    PlayFabAuthService::OnLoginSuccess.Remove(loginToken_);
    PlayFabAuthService::OnPlayFabError.Remove(errorToken_);
}

void RegistrationManager::DestroyLoadingPopup() {
    if (engine::GameObject* busy = popUpLoading.Get()) engine::Object::Destroy(busy);
    // Emptied at once, so the next attempt makes a new popup whether or not the old one is gone
    // yet.
    popUpLoading = {};
}

void RegistrationManager::RegistrationCompleteActionMethod() {
    // A popup that is still open is used again, so raising the action twice does not stack two.
    if (!popUpLoading.Get())
        popUpLoading = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
    if (!popUpLoading.Get()) return;
    PlayFabAuthService::Instance().UnlinkSilentAuth([] {
        // The old remembered login is cleared before the new values are set; the other way round,
        // the clearing could undo SetRememberMe(true).
        PlayFabAuthService::ClearRememberMe();
        DataManager::isRegistrationActive = true;
        PlayFabAuthService& service = PlayFabAuthService::Instance();
        // Email is kept after this, unlike Password, because RegisterSuccessCallback writes it
        // into the account record.
        PlayFabAuthService::SetEmail(Email);
        service.Password = Password;
        Password.clear();  // the service holds it for this attempt; no second copy stays in memory
        PlayFabAuthService::SetRememberMe(true);
        service.Authenticate(Authtypes::RegisterPlayFabAccount);
    });
}

void RegistrationManager::RegisterSuccessCallback(const engine::LoginResult& result) {
    // Removed before any check, so an answer that is otherwise ignored does not leave the popup on
    // screen.
    DestroyLoadingPopup();
    if (RegistrationUImanager::CurrentPageIndex != 2) return;
    // Read before the page index is reset. With index 2 and the flag set, the index becomes 1, the
    // flag is cleared, and no record, popup or event follows.
    const bool leaving = RegistrationUImanager::movingToGettingStartedSceneCheck;
    RegistrationUImanager::CurrentPageIndex = 1;
    if (leaving) {
        RegistrationUImanager::movingToGettingStartedSceneCheck = false;
        return;
    }
    auto account = std::make_shared<PlayerAccountInfo>();
    account->email = Email;
    account->appVerison = engine::Application::Version();
    // A failed save is only logged, because the account already exists at the backend by now.
    if (auto saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(account); !saved)
        engine::Debug::LogWarningFormat("RegistrationManager: the new account record was not saved: {}", saved.error());
    PopUpManagerScript::MakePopUp(PopUps::VerificationEmailPopUp);
    DataControllerSynopsisScene::playFabID = result.playFabId;
    try {
        TrackSignUp("Success", "No error");
    } catch (const std::exception&) {
        // The registration stands whether or not its event was recorded.
    }
    DataManager::isPlayerLoggedIn = true;
    ZorlaAnalytics::Account_Register_Success();
    // Identify comes first because PeopleSet names no user itself.
    engine::AnalyticsClient::Default().Identify(result.playFabId);
    engine::AnalyticsClient::Default().PeopleSet({{"$email", DataControllerSynopsisScene::email.value_or("")}});
}

void RegistrationManager::RegisterFailCallback(const engine::BackendError& error) {
    DestroyLoadingPopup();
    // The flag is used up here, so it silences one failure and not the next.
    if (RegistrationUImanager::movingToGettingStartedSceneCheck) {
        RegistrationUImanager::movingToGettingStartedSceneCheck = false;
        return;
    }
    if (RegistrationUImanager::CurrentPageIndex == 2) {
        PlayerDataManager::LogOutClearAndCreatePlayerData();
        PlayFabAuthService::ClearRememberMe();
        engine::Preferences::DeleteKey(std::string(PlayerDataManager::LegacyProfileListPrefKey));
        engine::Preferences::DeleteKey(std::string(PlayerDataManager::LegacyAccountInfoPrefKey));
        // Written once, after both keys are deleted.
        engine::Preferences::Save();
        if (engine::Text* line = errorText.Get()) {
            line->SetText(error.errorMessage);
            line->gameObject()->SetActive(true);
        }
        RegistrationUImanager::BackPressed();
    }
    // Outside the page check: with index 1 the clean-up above is skipped, but the failure is still
    // tracked and the player marked as logged out.
    TrackSignUp("Failure", error.errorMessage);
    DataManager::isPlayerLoggedIn = false;
    ZorlaAnalytics::Account_Register_Failed(error.error);
}
