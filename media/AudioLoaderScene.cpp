/*
 * Sends the back action to the home scene, or logs a warning when no scene switcher is alive.
 */
#include "media/AudioLoaderScene.h"

#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"

void AudioLoaderScene::OnBackButtonPressed() {
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
        switcher->LoadScene("HomeScene");
    else
        engine::Debug::LogWarning("AudioLoaderScene: no scene switcher to go home with");
}
