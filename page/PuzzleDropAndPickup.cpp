/*
 * Connects its parts to itself on waking, then turns each drop or removal into a scene event
 * followed by a CheckState call.
 */
#include "page/PuzzleDropAndPickup.h"

#include "page/IPuzzleComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void PuzzleDropAndPickup::Awake() {
    for (const auto& part : PuzzleComponents)
        if (engine::Transform* transform = part.Get())
            if (auto* component = transform->gameObject()->GetComponent<IPuzzleComponent>())
                component->AddListener(this);
    // Comes after the loop, so a subclass's OnInit finds the parts already registered.
    OnInit();
}

bool PuzzleDropAndPickup::Drop(engine::Transform* obj) {
    OnDrop.Invoke(obj);
    // CheckState is virtual, so a subclass that judges is asked here, after the OnDrop listeners
    // have run; its answer does not change the returned false.
    CheckState(obj);
    return false;
}

bool PuzzleDropAndPickup::Remove(engine::Transform* obj) {
    OnRemove.Invoke(obj);
    CheckState(obj);
    return false;
}

void PuzzleDropAndPickup::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("PuzzleComponents", PuzzleComponents);
    visitor.Field("OnDrop", OnDrop);
    visitor.Field("OnRemove", OnRemove);
}
