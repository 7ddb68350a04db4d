#include "menu/RegisterMenuComponents.h"

#include "menu/InAppNotification.h"
#include "menu/NotificationsButton.h"
#include "menu/NotificationsView.h"
#include "menu/ProfileMiniView.h"
#include "menu/SynopsisButton.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMenuComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<InAppNotification>("InAppNotification");
    ComponentRegistry::Register<NotificationsButton>("NotificationsButton");
    ComponentRegistry::Register<NotificationsView>("NotificationsView");
    ComponentRegistry::Register<ProfileMiniView>("ProfileMiniView");
    ComponentRegistry::Register<SynopsisButton>("SynopsisButton");
}
