/*
 * Decides which components of an object may receive an event, for the templates in the header.
 * Collecting, testing and the upward search share ShouldSendTo, so an object found by the search
 * is judged by the same conditions when the event is sent.
 */
#include "platform/ui/ExecuteEvents.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

// Execute asks this again just before each call, because an earlier handler may have disabled a
// later one or deactivated the object.
bool ExecuteEvents::ShouldSendTo(const Component* component, const std::type_info& handlerInterface) {
    if (!component->IsAlive()) return false;
    const GameObject* go = component->gameObject();
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
    if (!component->enabled()) return false;
    // The filter is asked last, so it is only called on a live, enabled component of an active
    // object.
    if (auto* filter = dynamic_cast<const IEventHandlerFilter*>(component))
        if (!filter->HandlesEvent(handlerInterface)) return false;
    return true;
}

void ExecuteEvents::CollectHandlers(const GameObject* target, const std::type_info& handlerInterface,
                                    IsHandler isHandler, std::vector<Ref<Component>>& out) {
    if (!target->IsAlive()) return;
    for (Component* component : target->Components())
        if (isHandler(component) && ShouldSendTo(component, handlerInterface)) out.emplace_back(component);
}

bool ExecuteEvents::HasHandler(const GameObject* go, const std::type_info& handlerInterface, IsHandler isHandler) {
    if (!go->IsAlive()) return false;
    for (Component* component : go->Components())
        if (isHandler(component) && ShouldSendTo(component, handlerInterface)) return true;
    return false;
}

GameObject* ExecuteEvents::FindHandlerUp(GameObject* root, const std::type_info& handlerInterface,
                                         IsHandler isHandler) {
    if (!root || !root->IsAlive()) return nullptr;
    // The search starts at root itself, so the nearest handler wins and ancestors beyond it are
    // not looked at.
    for (Transform* t = root->transform(); t; t = t->parent())
        if (HasHandler(t->gameObject(), handlerInterface, isHandler)) return t->gameObject();
    return nullptr;
}

}  // namespace engine
