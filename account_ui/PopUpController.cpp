/*
 * Destroys an object given by a scene's call list, which reaches the static helper through a
 * member method registered by name.
 */
#include "account_ui/PopUpController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

PopUpController::PopUpController() {
    OptOutOfFrameCalls();
    // The static local registers the name once, at the first construction.
    static const bool registered =
        engine::MethodRegistry::Register<PopUpController>("DestroyObj", &PopUpController::DestroyObject);
    (void)registered;
}

void PopUpController::DestroyObj(engine::GameObject* object) {
    if (!object) return;
    engine::Object::Destroy(object);
    engine::Debug::Log("I live in heavens");
}
