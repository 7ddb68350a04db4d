/*
 * Gives each object an instance id and a shared liveness record, and passes requests to destroy or
 * keep objects on to Runtime. Null and dead objects are ignored before Runtime is reached.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {
// Incremented before use, so the first object gets id 1.
int nextInstanceId = 0;
}

namespace detail {
std::shared_ptr<const Liveness> LivenessOf(const Object* object) {
    if (!object) return nullptr;
    return object->LivenessHandle();
}
const Object* AsObject(const Object* object) { return object; }
}  // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : liveness_(std::make_shared<Liveness>()), name_(std::move(name)), instanceId_(++nextInstanceId) {}

// The flag sits in the shared record, so handles still held elsewhere can read it after the
// object's memory is gone.
Object::~Object() { liveness_->alive = false; }

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    Runtime::Get().ScheduleDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Runtime::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        // A component stands for its game object; for other kinds of object go stays null and
        // nothing moves.
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (go) Runtime::Get().MoveToPersistentScene(go);
}

}  // namespace engine
