#pragma once
// KeepFirstInstance: the wake-up step of a manager that keeps one shared instance across scene loads.
//
// - The first copy to wake (while the shared instance is absent) becomes the shared instance, and its object
//   moves to the persistent scene.
// - A later copy removes itself at the end of the frame, as the manager chooses: its whole object, or only its
//   own component (the object and its other components stay). The shared instance is untouched.
// - A destroyed shared instance reads as absent, so the next copy to wake takes over.
// Returns true only when `self` has just become the shared instance: the caller then runs its own set-up
// (subscriptions, configuration). False means `self` is a copy on its way out, or already the shared one.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

// What a later copy of a kept-first manager destroys when it wakes.
enum class DuplicateRemoval { Object, Component };

template <class T>
bool KeepFirstInstance(Ref<T>& shared, T* self, DuplicateRemoval removal) {
    T* live = shared.Get();
    if (live == self) return false;
    if (live) {
        if (removal == DuplicateRemoval::Object)
            Object::Destroy(self->gameObject());
        else
            Object::Destroy(self);
        return false;
    }
    shared = Ref<T>(self);
    Object::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace engine
