#include "page/RegisterDragComponents.h"

#include "page/Draggable.h"
#include "page/Target_GenericFunc.h"
#include "page/TriggerRaycast.h"
#include "page/TriggerZoneImplement.h"
#include "page/TriggerZoneMovable.h"
#include "page/TriggerableObject.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterDragComponents() {
    using engine::ComponentRegistry;
    Draggable::RegisterMethods();
    // Trigger zones and what they notify.
    ComponentRegistry::Register<TriggerZoneImplement>("TriggerZoneImplement");
    ComponentRegistry::Register<TriggerRaycast>("TriggerRaycast");
    ComponentRegistry::Register<TriggerZoneMovable>("TriggerZoneMovable");
    ComponentRegistry::Register<TriggerableObject>("TriggerableObject");
    ComponentRegistry::Register<Target_GenericFunc>("Target_GenericFunc");
    TriggerZoneImplement::RegisterMethods();
    TriggerRaycast::RegisterMethods();
    Target_GenericFunc::RegisterMethods();
}
