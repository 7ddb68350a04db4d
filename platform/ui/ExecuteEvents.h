#pragma once
// ExecuteEvents: sends one event to the handlers of an object, or to the first object up a hierarchy that
// handles it.
//
//     ExecuteEvents::Execute(target, eventData, &IPointerClickHandler::OnPointerClick);
//     GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, eventData, &IPointerDownHandler::OnPointerDown);
//
// What a caller must know:
// - A handler is a component of the object that implements the interface, is alive, enabled (Behaviours) and
//   on an active object, and does not turn the event down through IEventHandlerFilter.
// - Every handler on the object is called, in component order. The handlers are collected as Refs before
//   the first call, so a handler destroying its object or others (even with DestroyImmediate) is safe: the
//   ones gone are skipped.
// - ExecuteHierarchy returns the object that handled the event, or nullptr (also when the handler destroyed
//   it at once). Hold the result in a Ref to keep it past the next call.
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls call(handler) for every handler of Handler on target; false when there was none.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        CollectHandlers(target, typeid(Handler), &IsA<Handler>, handlers);
        for (const Ref<Component>& ref : handlers) {
            Component* component = ref.Get();
            if (!component || !ShouldSendTo(component, typeid(Handler))) continue;
            call(*dynamic_cast<Handler*>(component));
        }
        return !handlers.empty();
    }

    template <class Handler, class Data, class Arg>
    static bool Execute(GameObject* target, Data& data, void (Handler::*method)(Arg&)) {
        return Execute<Handler>(target, [&](Handler& handler) { (handler.*method)(data); });
    }

    // Sends the event to the first object from root up its parents that handles it.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* root, Call&& call) {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (!handler) return nullptr;
        Ref<GameObject> kept(handler);
        Execute<Handler>(handler, std::forward<Call>(call));
        return kept.Get();
    }

    template <class Handler, class Data, class Arg>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Arg&)) {
        return ExecuteHierarchy<Handler>(root, [&](Handler& handler) { (handler.*method)(data); });
    }

    // The object itself has a handler for Handler.
    template <class Handler>
    static bool CanHandleEvent(const GameObject* go) {
        return go && HasHandler(go, typeid(Handler), &IsA<Handler>);
    }

    // The first object from root up its parents that has a handler for Handler, or nullptr.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        return FindHandlerUp(root, typeid(Handler), &IsA<Handler>);
    }

private:
    using IsHandler = bool (*)(const Component*);

    template <class Handler>
    static bool IsA(const Component* component) {
        return dynamic_cast<const Handler*>(component) != nullptr;
    }

    static bool ShouldSendTo(const Component* component, const std::type_info& handlerInterface);
    static void CollectHandlers(const GameObject* target, const std::type_info& handlerInterface, IsHandler isHandler,
                                std::vector<Ref<Component>>& out);
    static bool HasHandler(const GameObject* go, const std::type_info& handlerInterface, IsHandler isHandler);
    static GameObject* FindHandlerUp(GameObject* root, const std::type_info& handlerInterface, IsHandler isHandler);
};

}  // namespace engine
