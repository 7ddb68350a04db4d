/*
 * Carries out the two answers of the logout overlay, which are reached by registered method name
 * because no listener is bound here. Both hide the overlay instead of destroying it, so the same
 * object can be shown again.
 */
#include "account_ui/ConfirmLogoutScreen.h"

#include "backend/PlayFabManager.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {
// Initialised at namespace scope, not by an instance. The second name is registered only if the
// first registration returned true.
const bool registered =
    engine::MethodRegistry::Register<ConfirmLogoutScreen>("YesButtonPressed", &ConfirmLogoutScreen::YesButtonPressed) &&
    engine::MethodRegistry::Register<ConfirmLogoutScreen>("OnClosePressed", &ConfirmLogoutScreen::OnClosePressed);
}  // namespace

void ConfirmLogoutScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}

void ConfirmLogoutScreen::YesButtonPressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
    if (PlayFabManager* connection = PlayFabManager::Instance())
        connection->Logout();
    else
        engine::Debug::LogWarning("ConfirmLogoutScreen: no PlayFabManager; nothing to log out of");
    // Reached with or without a connection, so the overlay still leads to Settings when there was
    // nothing to log out of.
    if (ScreenManager* router = ScreenManager::Instance()) router->ChangeScreen(ScreenManager::MenuScreen::Settings);
}

void ConfirmLogoutScreen::OnClosePressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
}
