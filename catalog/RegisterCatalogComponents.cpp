#include "catalog/RegisterCatalogComponents.h"

#include "catalog/CatalogManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterCatalogComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CatalogManager>("CatalogManager");
}
