/*
 * Turns the answer to the notification question into two stored flags and moves on to the story
 * list. Yes and No each write their flags first and then share CloseDialogBox, so the settings are
 * in place before the next screen opens.
 */
#include "account_ui/NotificationPromptScreen.h"

#include "backend/NotificationsController.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {
const bool registered = engine::MethodRegistry::Register<NotificationPromptScreen>(
                            "YesButtonPressed", &NotificationPromptScreen::YesButtonPressed) &&
                        engine::MethodRegistry::Register<NotificationPromptScreen>(
                            "NoButtonPressed", &NotificationPromptScreen::NoButtonPressed) &&
                        engine::MethodRegistry::Register<NotificationPromptScreen>(
                            "CloseDialogBox", &NotificationPromptScreen::CloseDialogBox);
}  // namespace

void NotificationPromptScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}

void NotificationPromptScreen::YesButtonPressed() {
    // With a controller the prompt is left to ShowPrompt; without one the prompted flag is set
    // directly, so a Yes is still recorded.
    if (NotificationsController* notifications = NotificationsController::sharedInstance.Get())
        notifications->ShowPrompt();
    else
        NotificationsController::SetHasPromptedForNotifications(true);
    NotificationsController::SetIsNotificationsEnabled(true);
    CloseDialogBox();
}

void NotificationPromptScreen::NoButtonPressed() {
    NotificationsController::SetHasPromptedForNotifications(false);
    NotificationsController::SetIsNotificationsEnabled(false);
    CloseDialogBox();
}

// Also registered by name, so it can be called on its own; it then closes the dialog and leaves
// both stored flags as they were.
void NotificationPromptScreen::CloseDialogBox() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
    if (ScreenManager* router = ScreenManager::Instance()) router->ChangeScreen(ScreenManager::MenuScreen::Stories);
}
