#include "backend/RegisterBackendComponents.h"

#include "backend/AnalyticsMaster.h"
#include "backend/AppTipsManager.h"
#include "backend/DatabaseManager.h"
#include "backend/LoginManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/RemoteTextLoaderManager.h"
#include "backend/TitleDataManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterBackendComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LoginManager>("LoginManager");
    ComponentRegistry::Register<TitleDataManager>("TitleDataManager");
    PlayerDataManager::Register();
    ComponentRegistry::Register<DatabaseManager>("DatabaseManager");
    ComponentRegistry::Register<AnalyticsMaster>("AnalyticsMaster");
    ComponentRegistry::Register<RemoteTextLoaderManager>("RemoteTextLoaderManager");
    ComponentRegistry::Register<AppTipsManager>("AppTipsManager");
}
