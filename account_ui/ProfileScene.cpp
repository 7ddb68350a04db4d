/*
 * Makes one scene change callable by name: building an instance registers the method, and a call
 * plays the tap sound before it navigates.
 */
#include "account_ui/ProfileScene.h"

#include "account_ui/OnBoardingUImanager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"

ProfileScene::ProfileScene() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<ProfileScene>("ProfileSceneSwitch", &ProfileScene::ProfileSceneSwitch);
    (void)registered;
}

void ProfileScene::ProfileSceneSwitch() {
    SoundsManager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kProfileScene);
}
