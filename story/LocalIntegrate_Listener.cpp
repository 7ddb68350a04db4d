/*
 * Binds a listener to its receiver's OnChange when it wakes and removes that binding, by the same
 * owner and tag, when it is destroyed. A trigger goes up to the receiver and comes back down as
 * LocalChange on the bound listeners.
 */
#include "story/LocalIntegrate_Listener.h"

#include "platform/engine/RefField.h"

namespace {
constexpr std::uintptr_t kReceiverTag = 1;
}

void LocalIntegrate_Listener::Awake() {
    parentReceiver = engine::Ref<LocalIntegrate_Receiver>(GetComponentInParent<LocalIntegrate_Receiver>(true));
    LocalIntegrate_Receiver* receiver = parentReceiver.Get();
    if (!receiver) return;
    const engine::Ref<LocalIntegrate_Listener> self(this);
    // The callback holds a Ref, so a call that finds this listener destroyed does nothing.
    receiver->OnChange.AddBound(this, kReceiverTag, [self](engine::Transform* objTriggered) {
        if (LocalIntegrate_Listener* listener = self.Get()) listener->LocalChange(objTriggered);
    });
}

void LocalIntegrate_Listener::OnDestroy() {
    if (LocalIntegrate_Receiver* receiver = parentReceiver.Get()) receiver->OnChange.RemoveBound(this, kReceiverTag);
}

// Without a receiver only LocalTrigger is raised.
void LocalIntegrate_Listener::Trigger() {
    if (LocalIntegrate_Receiver* receiver = parentReceiver.Get()) receiver->TriggerLocalChange(transform());
    LocalTrigger.Invoke();
}

void LocalIntegrate_Listener::LocalChange(engine::Transform* /*objTriggered*/) { OnLocalChange.Invoke(); }

void LocalIntegrate_Listener::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("parentReceiver", parentReceiver);
    visitor.Field("LocalTrigger", LocalTrigger);
    visitor.Field("OnLocalChange", OnLocalChange);
}
