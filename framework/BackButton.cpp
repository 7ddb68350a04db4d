/*
 * Handles the back action by scene: quits on the home scene and otherwise loads it, with the scene
 * manager as the fallback.
 */
#include "framework/BackButton.h"

#include "framework/SceneSwitcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"

namespace ZQD {

BackButton::BackButton() {
    // Registered in the constructor, so the name is known once an instance exists; the static
    // limits this to one registration.
    static const bool registered =
        engine::MethodRegistry::Register<BackButton>("OnBackButtonPressed", &BackButton::OnBackButtonPressed);
    (void)registered;
}

void BackButton::OnBackButtonPressed() {
    if (SceneSwitcher::CurrentScene() == kHomeScene) {
        engine::Application::Quit();
        return;
    }
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get()) {
        switcher->LoadScene(kHomeScene);
        return;
    }
    engine::Debug::LogWarning("BackButton: no scene navigator; loading HomeScene directly");
    engine::SceneManager::LoadScene(kHomeScene);
}

}  // namespace ZQD
