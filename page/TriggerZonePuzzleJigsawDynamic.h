#pragma once
// TriggerZonePuzzleJigsawDynamic: the target zone of dynamic jigsaw pieces: it answers whether a point lies
// inside its own 2D collider, and every answer lets its effects hear Enter (inside) or Exit (outside).
// Main thread only.
#include "page/TriggerZoneBase.h"

namespace engine {
class Collider2D;
}

class TriggerZonePuzzleJigsawDynamic : public TriggerZoneBase {
public:
    bool IsPointInsideCollider(engine::Vector3 point) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Collider2D> collider_;
};
