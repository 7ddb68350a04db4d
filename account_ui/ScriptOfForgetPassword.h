#pragma once
// ScriptOfForgetPassword: the forgotten-password link of screens other than the login screen: it sets
// DataManager::forgetPassword and opens the scene's parents' gate (its two objects), which opens
// "ForgetPasswordScene" once passed. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class ScriptOfForgetPassword : public engine::ScriptBehaviour {
public:
    ScriptOfForgetPassword();

    engine::Ref<engine::GameObject> ParentalPage;
    engine::Ref<engine::GameObject> ParentalPagechild;

    void ForgetPressed();

    void Fields(engine::FieldVisitor& visitor) override;
};
