/*
 * Looks up the selected object through the current EventSystem on each call, storing nothing.
 */
#include "platform/ui/PointerEventData.h"

#include "platform/ui/EventSystem.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
    EventSystem* system = EventSystem::current();
    return system ? system->currentSelectedGameObject() : nullptr;
}

}  // namespace engine
