#include "menu/RegisterMenuComponents.h"

#include "menu/InAppNotification.h"
#include "menu/IntroAnim.h"
#include "menu/MoreTextPanel.h"
#include "menu/Intro_UI_ControllerScript.h"
#include "menu/LoadingScene.h"
#include "menu/NoConnectionScreen.h"
#include "menu/NotificationsButton.h"
#include "menu/NotificationsView.h"
#include "menu/ProfileMiniView.h"
#include "menu/ScreenManager.h"
#include "menu/SynopsisButton.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMenuComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<InAppNotification>("InAppNotification");
    ComponentRegistry::Register<IntroAnim>("IntroAnim");
    ComponentRegistry::Register<MoreTextPanel>("MoreTextPanel");
    ComponentRegistry::Register<Intro_UI_ControllerScript>("Intro_UI_ControllerScript");
    ComponentRegistry::Register<LoadingScene>("LoadingScene");
    ComponentRegistry::Register<NoConnectionScreen>("NoConnectionScreen");
    ComponentRegistry::Register<NotificationsButton>("NotificationsButton");
    ComponentRegistry::Register<NotificationsView>("NotificationsView");
    ComponentRegistry::Register<ProfileMiniView>("ProfileMiniView");
    ComponentRegistry::Register<ScreenManager>("ScreenManager");
    ComponentRegistry::Register<SynopsisButton>("SynopsisButton");
}
