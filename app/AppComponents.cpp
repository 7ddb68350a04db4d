/*
 * Gathers the subsystems' component registrations into one call. AppRunner makes it once the
 * platform has started and before it registers and loads scenes, so the app's types are known by
 * the time the first scene is built.
 */
#include "app/AppComponents.h"

#include "account_ui/RegisterAccountUiComponents.h"
#include "backend/RegisterBackendComponents.h"
#include "catalog/RegisterCatalogComponents.h"
#include "devtools/RegisterDevtoolsComponents.h"
#include "framework/RegisterFrameworkComponents.h"
#include "media/RegisterMediaComponents.h"
#include "menu/RegisterMenuComponents.h"
#include "minigames/RegisterMinigamesComponents.h"
#include "names_game/RegisterNamesGameComponents.h"
#include "page/RegisterPageComponents.h"
#include "rewards/RegisterRewardsComponents.h"
#include "story/RegisterStoryComponents.h"

namespace app {

// A new subsystem folder needs its own call here, or its components stay unregistered when scenes
// load.
void RegisterAppComponents() {
    RegisterFrameworkComponents();
    RegisterBackendComponents();
    RegisterCatalogComponents();
    RegisterStoryComponents();
    RegisterPageComponents();
    RegisterMediaComponents();
    RegisterMenuComponents();
    RegisterAccountUiComponents();
    RegisterRewardsComponents();
    RegisterNamesGameComponents();
    RegisterMinigamesComponents();
    RegisterDevtoolsComponents();
}

}  // namespace app
