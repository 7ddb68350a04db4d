#pragma once
// TriggerZoneMovable: a zone that moves with its object and notices listed parts by 2D trigger overlaps of
// its own trigger collider (the physics step reports them after the frame's Updates).
//
// - Overlap begins with a listed object: with TriggerOnlyOnDrag only while it is the held part
//   (Draggable::currentDraggable), which becomes lastTarget, the zone's effects hear Enter and the part gets
//   TriggerEnter; without it the part gets TriggerEnter whoever holds it, and no effect runs.
// - Overlap ends: without TriggerOnlyOnDrag the listed object that left gets TriggerExit; with it, lastTarget
//   (or else the part held last) gets Exit and TriggerExit.
// - A listed object without an ITriggerComponent is a scene error, logged once when the zone starts and
//   skipped.
// Main thread only.
#include <vector>

#include "page/TriggerZoneBase.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerReceiver2D.h"

namespace engine {
class GameObject;
}

class TriggerZoneMovable : public TriggerZoneBase, public engine::TriggerReceiver2D {
public:
    bool TriggerOnlyOnDrag = false;
    std::vector<engine::Ref<engine::GameObject>> Target;
    engine::Ref<engine::GameObject> lastTarget;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
