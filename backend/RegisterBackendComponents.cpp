/*
 * Fills two lookup tables that map a type name to a backend class: one for scene components and
 * one for state actions. Registration has to come before loading a document that refers to these
 * names. It only records types; no manager is created in this function.
 */
#include "backend/RegisterBackendComponents.h"

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsMaster.h"
#include "backend/AppTipsManager.h"
#include "backend/AttributionMaster.h"
#include "backend/DatabaseManager.h"
#include "backend/GetUserDataAction.h"
#include "backend/InAppNotificationsManager.h"
#include "backend/IsLoggedInAction.h"
#include "backend/LoginManager.h"
#include "backend/NotificationManager.h"
#include "backend/NotificationsController.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/RemoteLogs.h"
#include "backend/RemoteTextLoaderManager.h"
#include "backend/TitleDataManager.h"
#include "backend/UpdateUserDataAction.h"
#include "backend/UserDataManager.h"
#include "backend/ZorlaContentAnalytics.h"
#include "backend/ZorlaContentAnalytics_Audio.h"
#include "backend/ZorlaContentAnalytics_PictureBook.h"
#include "backend/ZorlaContentAnalytics_StepPages.h"
#include "platform/tasks/StateActionRegistry.h"
#include "platform/serial/ComponentRegistry.h"

// To add a component, include its header above and add a line here, since the template needs the
// complete class. The order of the lines carries no dependency between the managers visible here.
void RegisterBackendComponents() {
    using engine::ComponentRegistry;
    // The text is the key under which the type is found. The compiler can't check it against the
    // template argument, so a misspelled name still builds; when a class is renamed, its text does
    // not follow by itself.
    ComponentRegistry::Register<AnalyticManager>("AnalyticManager");
    ComponentRegistry::Register<AnalyticsMaster>("AnalyticsMaster");
    ComponentRegistry::Register<AppTipsManager>("AppTipsManager");
    ComponentRegistry::Register<AttributionMaster>("AttributionMaster");
    ComponentRegistry::Register<DatabaseManager>("DatabaseManager");
    ComponentRegistry::Register<InAppNotificationsManager>("InAppNotificationsManager");
    ComponentRegistry::Register<LoginManager>("LoginManager");
    ComponentRegistry::Register<NotificationManager>("NotificationManager");
    ComponentRegistry::Register<NotificationsController>("NotificationsController");
    ComponentRegistry::Register<PlayFabManager>("PlayFabManager");
    ComponentRegistry::Register<RemoteLogs>("RemoteLogs");
    ComponentRegistry::Register<RemoteTextLoaderManager>("RemoteTextLoaderManager");
    ComponentRegistry::Register<TitleDataManager>("TitleDataManager");
    ComponentRegistry::Register<UserDataManager>("UserDataManager");
    ComponentRegistry::Register<ZorlaContentAnalytics>("ZorlaContentAnalytics");
    ComponentRegistry::Register<ZorlaContentAnalytics_Audio>("ZorlaContentAnalytics_Audio");
    ComponentRegistry::Register<ZorlaContentAnalytics_PictureBook>("ZorlaContentAnalytics_PictureBook");
    ComponentRegistry::Register<ZorlaContentAnalytics_StepPages>("ZorlaContentAnalytics_StepPages");
    // This class supplies its own static Register, so its name and any further set-up are found
    // there and not in the list above.
    PlayerDataManager::Register();
    // Actions go into a separate registry and take their key from the class's own kTypeName, so
    // the name is changed in the action's header, not here.
    engine::StateActionRegistry::Register<Brenic::GetUserDataAction>(Brenic::GetUserDataAction::kTypeName);
    engine::StateActionRegistry::Register<Brenic::UpdateUserDataAction>(Brenic::UpdateUserDataAction::kTypeName);
    engine::StateActionRegistry::Register<IsLoggedInAction>(IsLoggedInAction::kTypeName);
}
