/*
 * Tells a caller whether the microphone may be used, either inside CheckPermissions itself or
 * later through the window's button. CompletionCallback joins the two paths.
 */
#include "minigames/MicPermissionWindow.h"

#include <utility>

#include "framework/SoundsManager.h"
#include "minigames/PermissionsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace QX::WordFun {

MicPermissionWindow::MicPermissionWindow() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<MicPermissionWindow>("OnNextPressed", &MicPermissionWindow::OnNextPressed);
    (void)registered;
}

void MicPermissionWindow::CheckPermissions(std::function<void(bool)> callback) {
    if (PermissionsController::HasMicPermissions()) {
        if (callback) callback(true);
        return;
    }
    if (PermissionsController::HasGivenMicConsent()) {
        if (callback) callback(false);
        return;
    }
    CompletionCallback = std::move(callback);
    gameObject()->SetActive(true);
}

void MicPermissionWindow::OnNextPressed() {
    if (SoundsManager::sharedInstance.Get()) SoundsManager::PlayTapSound();
    // The answer may come after the window is destroyed, so the lambda holds a Ref and checks it
    // instead of using this.
    PermissionsController::RequestMicPermission([self = engine::Ref<MicPermissionWindow>(this)](bool granted) {
        MicPermissionWindow* window = self.Get();
        if (!window) return;
        // The callback is taken out and the window hidden before the call, so a callback that runs
        // CheckPermissions again can store a new one and show the window without either being
        // undone here.
        std::function<void(bool)> callback = std::exchange(window->CompletionCallback, nullptr);
        window->gameObject()->SetActive(false);
        if (callback) callback(granted);
    });
}

}  // namespace QX::WordFun
