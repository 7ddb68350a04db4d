#include "account_ui/DeleteAccount.h"

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayFabAuthService.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

DeleteAccount::DeleteAccount() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<DeleteAccount>("DeleteAccountButton", &DeleteAccount::DeleteAccountButton);
    (void)registered;
}

ConfirmationPopUpScript* DeleteAccount::DeleteAccountButton() {
    OnBoardingUImanager::PlayTapSound();
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
    auto* confirmation = popup ? popup->GetComponentInChildren<ConfirmationPopUpScript>(true) : nullptr;
    if (!confirmation) {
        engine::Debug::LogError("DeleteAccount: the confirmation popup cannot open");
        return nullptr;
    }
    if (PlayFabAuthService::RememberMe()) {
        confirmation->assignDeleteAccount(true);
        confirmation->AssignTitle(ConfirmationPopUpScript::kDeleteAccountQuestion);
    } else {
        confirmation->assignCreateAccount(true);
        confirmation->AssignTitle(ConfirmationPopUpScript::kNoAccountYet);
    }
    return confirmation;
}
