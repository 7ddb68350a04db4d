#include "framework/RegisterFrameworkComponents.h"

#include "framework/AppVersionsData.h"
#include "framework/FeaturesData.h"
#include "framework/HashTableSortKeysfromValues.h"
#include "framework/SaveAndLoadData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HashTableSortKeysfromValues>("HashTableSortKeysfromValues");
    ComponentRegistry::Register<SaveAndLoadData>("SaveAndLoadData");
    AppVersionsData::Register();
    FeaturesData::Register();
}
