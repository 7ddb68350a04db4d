/*
 * Locks the button in OnEnable and unlocks it through a delayed call made by method name. The
 * constructor registers that name, so it is known before any OnEnable can ask for it.
 */
#include "framework/EnableButtonAfterDelay.h"

#include "backend/TitleDataManager.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"

namespace {
// Registration, Invoke and CancelInvoke share this one name; they must agree.
constexpr const char* kEnableMethod = "EnableButton";
}  // namespace

EnableButtonAfterDelay::EnableButtonAfterDelay() {
    OptOutOfFrameCalls();
    // A static local, so the registration runs once, with the first instance.
    static const bool registered =
        engine::MethodRegistry::Register<EnableButtonAfterDelay>(kEnableMethod, &EnableButtonAfterDelay::EnableButton);
    (void)registered;
}

void EnableButtonAfterDelay::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("enableDelay", enableDelay);
}

void EnableButtonAfterDelay::OnEnable() {
    // Drops a call still pending, which could otherwise unlock the button before the new delay is
    // over.
    CancelInvoke(kEnableMethod);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    // The remote value overwrites the field, so it stays in use on later enables even if the
    // remote value is 0 by then.
    if (titleData && titleData->EnableButtonDelay() > 0.0f) enableDelay = titleData->EnableButtonDelay();
    Invoke(kEnableMethod, enableDelay);
}

void EnableButtonAfterDelay::OnDisable() { CancelInvoke(kEnableMethod); }

void EnableButtonAfterDelay::EnableButton() {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(true);
}
