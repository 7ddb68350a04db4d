/*
 * Hides a box in two steps, both reachable by name through the method registry: one plays the hide
 * animation, the other switches the object off.
 */
#include "framework/HideSelf.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"

HideSelf::HideSelf() {
    OptOutOfFrameCalls();
    // The function-local static makes registration run once, when the first instance is
    // constructed, however many follow.
    static const bool registered = engine::MethodRegistry::Register<HideSelf>("onHide", &HideSelf::onHide) &&
                                   engine::MethodRegistry::Register<HideSelf>("hide", &HideSelf::hide);
    (void)registered;
}

void HideSelf::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("hideSelfAnim", hideSelfAnim);
}

void HideSelf::Awake() {
    self_ = engine::Ref<engine::GameObject>(gameObject());
    rect_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void HideSelf::onHide() {
    if (engine::Animator* animator = hideSelfAnim.Get()) animator->Play(kHideState);
}

void HideSelf::hide() {
    // self_ is filled in Awake, so a call before that changes nothing.
    if (engine::GameObject* object = self_.Get()) object->SetActive(false);
}
