#pragma once
// CreateProfileManager: the root component of the create-profile popup ("CreateProfilePopUp"). The two
// pages (CreateProfileScript1: name and age, CreateProfileScript2: avatar) share what the parent entered
// through the static fields below; the popup itself only stops the background music when it opens and
// can lose its way back.
//
// - name, age and AvatarIndex hold the entry between the pages; AvatarIndex is 0 at process start and
//   after each profile was created (no avatar chosen stores 0).
// - SetBackButtonOff() deactivates BackButton, so the popup can be left only by creating a profile. No
//   back button set: nothing happens.
// - Main thread only.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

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

    static void ResetForTests() {
        name.clear();
        age = 0;
        AvatarIndex = 0;
    }

protected:
    void Start() override;
};

inline const engine::ResetRegistration registerCreateProfileManagerReset{
    engine::ResetStage::AppManagers, "CreateProfileManager", &CreateProfileManager::ResetForTests};
