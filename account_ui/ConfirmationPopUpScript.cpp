/*
 * Serves several questions with one popup: the opener sets a mode flag and texts, and the Yes
 * handler turns the flag into an action. The actions are static and use no popup state, because
 * the popup is destroyed as soon as Yes has started one. Account deletion is the one that finishes
 * later, in a callback that logs out or opens a fresh notice through ShowNotice. That notice is
 * this same popup in contact mode.
 */
#include "account_ui/ConfirmationPopUpScript.h"

#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/ProfileDeletion.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/GeneralAudioData.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/RectTransform.h"

ConfirmationPopUpScript::ConfirmationPopUpScript() {
    OptOutOfFrameCalls();
    // Registered once for the class, on the first construction, so that both answers can also be
    // called by name.
    static const bool registered = engine::MethodRegistry::Register<ConfirmationPopUpScript>(
                                       "OnYesButtonPressed", &ConfirmationPopUpScript::OnYesButtonPressed) &&
                                   engine::MethodRegistry::Register<ConfirmationPopUpScript>(
                                       "OnNoButtonPressed", &ConfirmationPopUpScript::OnNoButtonPressed);
    (void)registered;
}

void ConfirmationPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("NoBtn", NoBtn);
    visitor.Field("YesBtn", YesBtn);
    visitor.Field("titlext", titlext);
    visitor.Field("logout", logout);
    visitor.Field("deleteAccount", deleteAccount);
    visitor.Field("createAccount", createAccount);
    visitor.Field("deleteProfile", deleteProfile);
    visitor.Field("profileObj", profileObj);
    visitor.Field("ContactUs", ContactUs);
    visitor.Field("loadingObj", loadingObj);
}

// Only sound and listeners are set up here. Labels, sizes and flags belong to the assign methods,
// so a mode chosen before the first frame is not overwritten.
void ConfirmationPopUpScript::Start() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    const engine::Ref<ConfirmationPopUpScript> self(this);
    if (engine::Button* yes = YesBtn.Get())
        yes->onClick.AddListener([self] {
            if (ConfirmationPopUpScript* alive = self.Get()) alive->OnYesButtonPressed();
        });
    if (engine::Button* no = NoBtn.Get())
        no->onClick.AddListener([self] {
            if (ConfirmationPopUpScript* alive = self.Get()) alive->OnNoButtonPressed();
        });
}

// Gives null for an unset button and for one without a text below it, so callers test the result
// before use.
engine::Text* ConfirmationPopUpScript::LabelOf(const engine::Ref<engine::Button>& button) {
    const engine::Button* b = button.Get();
    return b ? b->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// ---- modes ----

void ConfirmationPopUpScript::AssignTitle(const std::string& text) {
    if (engine::Text* title = titlext.Get()) title->SetText(text);
}

// The assign methods never clear each other's flags. If an opener sets two, the test order in
// OnYesButtonPressed decides.
void ConfirmationPopUpScript::assignDeleteAccount(bool flag) {
    deleteAccount = flag;
    if (engine::Text* title = titlext.Get()) title->SetFontSize(60);
}

void ConfirmationPopUpScript::assignCreateAccount(bool flag) {
    createAccount = flag;
    if (engine::Text* label = LabelOf(YesBtn)) label->SetText("Create account ");
    if (engine::Text* label = LabelOf(NoBtn)) label->SetText("OK");
}

// Keeps the card as a Ref, so a card destroyed while the question is open reads as null when Yes
// is pressed.
void ConfirmationPopUpScript::AssignDeleteProfile(bool flag, engine::GameObject* card) {
    deleteProfile = flag;
    profileObj = engine::Ref<engine::GameObject>(card);
}

void ConfirmationPopUpScript::assignContactUs(bool flag) {
    ContactUs = flag;
    if (engine::Button* no = NoBtn.Get()) no->gameObject()->SetActive(false);
    if (engine::Text* label = LabelOf(YesBtn)) label->SetText("OK");
    // The button moves only if its transform is a RectTransform; with any other kind it keeps its
    // place and the rest of the mode still applies.
    if (engine::Button* yes = YesBtn.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(yes->transform()))
            rect->SetAnchoredPosition(engine::Vector2(0, 136));
    if (engine::Text* title = titlext.Get()) title->SetFontSize(70);
}

// ---- answers ----

void ConfirmationPopUpScript::OnNoButtonPressed() {
    OnBoardingUImanager::PlayTapSound();
    engine::Object::Destroy(gameObject());
}

void ConfirmationPopUpScript::OnYesButtonPressed() {
    OnBoardingUImanager::PlayTapSound();
    // Exactly one branch runs. With logout and deleteAccount both true, for example, only LogOut
    // is called and no deletion is sent.
    if (logout) {
        LogOut();
    } else if (ContactUs) {
        // A notice: Yes only closes it.
    } else if (deleteAccount) {
        // The callback is passed by value, so the pending request owns a copy that survives the
        // Destroy below.
        DeleteAccount(DeleteAccountErrorCallback);
    } else if (createAccount) {
        CreateAccount();
    } else if (deleteProfile) {
        ProfileDeletion::Begin(profileObj.Get());
    } else {
        // With no mode set, Yes plays its sound and the popup stays open.
        return;
    }
    engine::Object::Destroy(gameObject());
}

// ---- actions ----

void ConfirmationPopUpScript::LogOut() {
    engine::Debug::Log("ConfirmationPopUpScript: logging out");
    PlayerDataManager::LogOut(true);
}

void ConfirmationPopUpScript::DeleteAccount(std::function<void()> errorCallback) {
    engine::Debug::Log("Delete Account Called");
    // Only the account this process signed in to is ever deleted; the browsing state's id may be older.
    const std::string id = !PlayFabAuthService::PlayFabId.empty()
                               ? PlayFabAuthService::PlayFabId
                               : DataControllerSynopsisScene::playFabID.value_or(std::string());
    // Opened before the request is sent, so the answer finds it to close however soon it comes.
    // The Ref reads as null if something else has already removed it.
    engine::Ref<engine::GameObject> loading(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
    PlayFabAuthService::Instance().DeleteMasterPlayerAccount(
        id, [loading, errorCallback = std::move(errorCallback)](bool deleted) {
            if (engine::GameObject* busy = loading.Get()) engine::Object::Destroy(busy);
            // The local logout hangs on the confirmed answer alone; doing it earlier would sign
            // the parent out of an account that still exists.
            if (deleted) {
                PlayerDataManager::LogOut(true);
                return;
            }
            engine::Debug::LogWarning("ConfirmationPopUpScript: the account was not deleted; it stays signed in");
            // The opener's callback runs first, so the notice is created after whatever the
            // callback does.
            if (errorCallback) errorCallback();
            ShowNotice(kDeleteAccountFailedMessage);
        });
}

void ConfirmationPopUpScript::CreateAccount() {
    // Cleared before the scene is requested, so the registration scene starts with the parent
    // counted as not logged in.
    DataManager::isPlayerLoggedIn = false;
    OnBoardingUImanager::LoadThroughNavigator("RegistrationScene");
}

ConfirmationPopUpScript* ConfirmationPopUpScript::ShowNotice(const std::string& text) {
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
    auto* notice = popup ? popup->GetComponentInChildren<ConfirmationPopUpScript>(true) : nullptr;
    // Covers both a popup that was not made and one that lacks this component. The text goes to
    // the log so the message is not lost.
    if (!notice) {
        engine::Debug::LogError("ConfirmationPopUpScript: the notice cannot open: " + text);
        return nullptr;
    }
    notice->assignContactUs(true);
    notice->AssignTitle(text);
    return notice;
}
