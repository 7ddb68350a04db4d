#pragma once
// SpineColorModifier: tints several skeletal-animation objects at once through their SpineColor.
//
// - When it wakes, unless ManuallyAddedObjects, objectsTransform becomes the direct children of its object,
//   in order.
// - SetNewColor(): every listed object carrying a SpineColor gets newColor (UseModifierColor) or its own
//   configured tint. RestoreOriginalColor(): originalColor (UseModifierColor) or, again, the object's own
//   tint. Objects without a SpineColor, or gone, are skipped.
// - ChangeColorOnStart applies SetNewColor on the modifier's first frame. NOTE: not when it wakes: each
//   SpineColor finds its skeleton only in its own Start, and the modifier's object usually wakes first.
// - Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Transform;
}

class SpineColorModifier : public engine::ScriptBehaviour {
public:
    bool ChangeColorOnStart = false;
    bool UseModifierColor = false;
    bool ManuallyAddedObjects = false;
    engine::Color originalColor = engine::Color::White();
    engine::Color newColor = engine::Color::White();
    std::vector<engine::Ref<engine::Transform>> objectsTransform;

    void SetNewColor();
    void RestoreOriginalColor();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    // Once: the start colour, then no more frame calls.
    void Update() override;

private:
    void Apply(const engine::Color* color);
};
