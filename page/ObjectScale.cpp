/*
 * Changes the local scale and keeps two earlier values to go back to. Awake fills both; the two
 * setters then update previousScale alone, so originalScale keeps the waking value.
 */
#include "page/ObjectScale.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

void ObjectScale::Awake() {
    originalScale = transform()->localScale();
    previousScale = originalScale;
}

void ObjectScale::SetScaleFactor(float scaleSize) {
    // The scale is saved before it changes, and the product is built from the saved value. From
    // (2, 2, 2), a factor of 1.5 gives (3, 3, 3) and leaves (2, 2, 2) in previousScale.
    previousScale = transform()->localScale();
    transform()->SetLocalScale(previousScale * scaleSize);
}

// Sets an absolute, uniform scale: unlike SetScaleFactor, the result does not depend on the
// current scale, and uneven axes become equal.
void ObjectScale::SetScale(float scaleSize) {
    previousScale = transform()->localScale();
    transform()->SetLocalScale(engine::Vector3(scaleSize, scaleSize, scaleSize));
}

// previousScale is not changed here, so calling this twice in a row gives the same scale as
// calling it once.
void ObjectScale::RestorePreviousScale() { transform()->SetLocalScale(previousScale); }

void ObjectScale::RestoreOriginalScale() { transform()->SetLocalScale(originalScale); }

void ObjectScale::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("originalScale", originalScale);
    visitor.Field("previousScale", previousScale);
}

void ObjectScale::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<ObjectScale>("SetScaleFactor", &ObjectScale::SetScaleFactor) &&
        MethodRegistry::Register<ObjectScale>("SetScale", &ObjectScale::SetScale) &&
        MethodRegistry::Register<ObjectScale>("RestorePreviousScale", &ObjectScale::RestorePreviousScale) &&
        MethodRegistry::Register<ObjectScale>("RestoreOriginalScale", &ObjectScale::RestoreOriginalScale);
    (void)registered;
}
