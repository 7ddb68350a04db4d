#include "framework/RegisterFrameworkComponents.h"

#include "framework/AnimatingImage.h"
#include "framework/AppVersionsData.h"
#include "framework/CoroutineManager.h"
#include "framework/FeaturesData.h"
#include "framework/HashTableSortKeysfromValues.h"
#include "framework/Initializor.h"
#include "framework/InternetChecker.h"
#include "framework/QXManager.h"
#include "framework/SaveAndLoadData.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/SceneSwitchingCanvas.h"
#include "framework/SoundsManager.h"
#include "framework/ZorlaAppManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HashTableSortKeysfromValues>("HashTableSortKeysfromValues");
    ComponentRegistry::Register<SaveAndLoadData>("SaveAndLoadData");
    ComponentRegistry::Register<ZorlaAppManager>("ZorlaAppManager");
    ComponentRegistry::Register<CoroutineManager>("CoroutineManager");
    ComponentRegistry::Register<Initializor>("Initializor");
    ComponentRegistry::Register<QXManager>("QXManager");
    ComponentRegistry::Register<InternetChecker>("InternetChecker");
    ComponentRegistry::Register<SoundsManager>("SoundsManager");
    ComponentRegistry::Register<SceneSwitcher>("SceneSwitcher");
    ComponentRegistry::Register<SceneSwitchingCanvas>("SceneSwitchingCanvas");
    ComponentRegistry::Register<AnimatingImage>("AnimatingImage");
    ComponentRegistry::Register<SceneLoader>("SceneLoader");
    AppVersionsData::Register();
    FeaturesData::Register();
}
