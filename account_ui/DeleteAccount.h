#pragma once
// DeleteAccount: the settings entry that asks before deleting the account. With a remembered e-mail login
// the confirmation popup asks "Are you sure you want to delete your Zorla account?"; without one it says
// "No account created yet" and offers "Create account ". Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class ConfirmationPopUpScript;

class DeleteAccount : public engine::ScriptBehaviour {
public:
    DeleteAccount();

    // The popup it opened; nullptr when the popup cannot open (logged).
    ConfirmationPopUpScript* DeleteAccountButton();
};
