#pragma once
// CreateProfileManager: the root component of the create-profile popup ("CreateProfilePopUp"). Only what
// the account store needs lives here so far: when an account has no profile left, the popup opens
// without its way back. The popup's pages come with the profile screens.
//
// - SetBackButtonOff() deactivates BackButton, so the popup can be left only by creating a profile. No
//   back button set: nothing happens.
// - Main thread only.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class CreateProfileManager : public engine::ScriptBehaviour {
public:
    CreateProfileManager() { OptOutOfFrameCalls(); }

    // Shared by the popup's pages.
    static inline std::string name;
    static inline int age = 0;
    static inline int AvatarIndex = 0;

    engine::Ref<engine::GameObject> BackButton;

    void SetBackButtonOff();

    void Fields(engine::FieldVisitor& visitor) override;
};
