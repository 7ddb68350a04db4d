#include "platform/services/RegisterServicesComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/services/SqliteConnectionComponent.h"

namespace engine {

void RegisterServicesComponents() {
    ComponentRegistry::Register<SqliteConnectionComponent>("SqliteConnectionComponent");
    // Content-bundle component types are registered here as well.
}

}  // namespace engine
