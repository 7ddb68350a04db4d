#pragma once
// Every component type the shipped start-up scenes use, registered as the app registers them, so a test can
// load those scene documents as they ship.
#include "account_ui/RegisterAccountUiComponents.h"
#include "framework/RegisterFrameworkComponents.h"
#include "menu/RegisterMenuComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RegisterUiEffects.h"
#include "rewards/RegisterRewardsComponents.h"

namespace menutest {

inline void RegisterStartSceneTypes() {
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    engine::RegisterUiControls();
    engine::RegisterUiEffects();
    RegisterFrameworkComponents();
    RegisterMenuComponents();
    RegisterAccountUiComponents();
    RegisterRewardsComponents();
}

}  // namespace menutest
