#pragma once
// GameObjectModifier: shows or hides page objects from a scene event.
//
// - Targets: with ManuallyAddedObjects, the listed objects; otherwise every object below the own object at
//   any depth, inactive ones included, never the own object.
// - With DisableOnStart every target is hidden when the modifier wakes. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class GameObjectModifier : public engine::ScriptBehaviour {
public:
    GameObjectModifier() { OptOutOfFrameCalls(); }

    bool DisableOnStart = false;
    bool ManuallyAddedObjects = false;
    std::vector<engine::Ref<engine::Transform>> objectsTransform;

    void DisableAll() { SetAllActive(false); }
    void EnableAll() { SetAllActive(true); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    void SetAllActive(bool active);
};
