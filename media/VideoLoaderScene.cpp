/*
 * Sends the back action to the home scene, or logs a warning when no scene switcher is live.
 */
#include "media/VideoLoaderScene.h"

#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"

void VideoLoaderScene::OnBackButtonPressed() {
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
        switcher->LoadScene("HomeScene");
    else
        engine::Debug::LogWarning("VideoLoaderScene: no scene switcher to go home with");
}
