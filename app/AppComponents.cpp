#include "app/AppComponents.h"

#include "backend/RegisterBackendComponents.h"
#include "catalog/RegisterCatalogComponents.h"
#include "framework/RegisterFrameworkComponents.h"

namespace app {

void RegisterAppComponents() {
    RegisterFrameworkComponents();
    RegisterBackendComponents();
    RegisterCatalogComponents();
}

}  // namespace app
