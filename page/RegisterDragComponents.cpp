#include "page/RegisterDragComponents.h"

#include "page/Draggable.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterDragComponents() { Draggable::RegisterMethods(); }
