#pragma once
// ConfirmationPopUpScript: the yes/no popup ("ConfirmationPopUp"). Its opener puts it into one mode; the
// flags are tested in the order logout, contact, delete account, create account, delete profile, and the
// first that is set decides what Yes does. No closes the popup and changes nothing.
//
// - Log out: one "Default" profile (age 3, avatar 0), no remembered login, the anonymous device login,
//   "GettingStartedScene" (PlayerDataManager::LogOut).
// - Contact: a one-button notice (No hidden, Yes reads "OK" at (0, 136), question font size 70); Yes only
//   closes it. ShowNotice opens one with a given text.
// - Delete account: the backend deletes the account (PlayFabAuthService::DeleteMasterPlayerAccount) behind
//   the loading popup; only once it confirmed does the local logout follow. A refusal or no answer keeps
//   the account signed in, closes the loading popup and shows kDeleteAccountFailedMessage.
// - Create account: "RegistrationScene" (the parent is not signed in with an e-mail).
// - Delete profile: hands the card to ProfileDeletion.
// - Main thread only.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ConfirmationPopUpScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kDeleteAccountQuestion = "Are you sure you want to delete your Zorla account?";
    static constexpr const char* kNoAccountYet = "No account created yet";
    static constexpr const char* kDeleteAccountFailedMessage =
        "We could not delete your account. Please check your connection and try again.";

    ConfirmationPopUpScript();

    engine::Ref<engine::Button> NoBtn;
    engine::Ref<engine::Button> YesBtn;
    engine::Ref<engine::Text> titlext;
    bool logout = false;
    bool deleteAccount = false;
    bool createAccount = false;
    bool deleteProfile = false;
    engine::Ref<engine::GameObject> profileObj;
    bool ContactUs = false;
    engine::Ref<engine::GameObject> loadingObj;
    // Run when the account deletion failed or was not answered.
    std::function<void()> DeleteAccountErrorCallback;

    void assignComponenets(bool flag) { logout = flag; }
    void AssignTitle(const std::string& text);
    void assignDeleteAccount(bool flag);
    void assignCreateAccount(bool flag);
    void AssignDeleteProfile(bool flag, engine::GameObject* card);
    void assignContactUs(bool flag);

    void OnYesButtonPressed();
    void OnNoButtonPressed();

    static void LogOut();
    // Sends the deletion; the popup that asked is gone by the answer.
    static void DeleteAccount(std::function<void()> errorCallback = {});
    static void CreateAccount();
    // A one-button notice with `text`; nullptr when the popup cannot open (logged).
    static ConfirmationPopUpScript* ShowNotice(const std::string& text);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    static engine::Text* LabelOf(const engine::Ref<engine::Button>& button);
};
