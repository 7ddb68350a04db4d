#pragma once
// Ref<T> fields for the field visitor (platform/store/FieldVisitor.h): the half of the visitor that needs the
// object model. Include this, not the store header, wherever a Fields() list names a Ref<T>.
//
// - A field accepts an object of its type, or, where it wants a component (or interface), a game object
//   whose component of that type it takes; where it wants a game object, a component's object.
// - A target of any other type leaves the field unchanged and reads as a mismatch (Set returns false).
#include <type_traits>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/store/FieldVisitor.h"

namespace engine {

template <class T>
class TypedRefAccess final : public RefAccess {
public:
    explicit TypedRefAccess(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override {
        T* target = ref_.Get();
        return target ? const_cast<Object*>(detail::AsObject(target)) : nullptr;
    }
    bool Set(Object* target) override {
        if (!target) {
            ref_.Reset();
            return true;
        }
        if (auto* typed = dynamic_cast<T*>(target)) {
            ref_ = Ref<T>(typed);
            return true;
        }
        if constexpr (!std::is_same_v<T, GameObject>) {
            // A game object given where a component (or interface) is wanted: take its component.
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                for (Component* c : go->Components())
                    if (auto* typed = dynamic_cast<T*>(c)) {
                        ref_ = Ref<T>(typed);
                        return true;
                    }
            }
        } else {
            // A component given where a game object is wanted: take its object.
            if (auto* c = dynamic_cast<Component*>(target)) {
                ref_ = Ref<T>(c->gameObject());
                return true;
            }
        }
        return false;
    }
    void Clear() override { ref_.Reset(); }
    const std::type_info& TargetType() const override { return typeid(T); }

private:
    Ref<T>& ref_;
};

// The access FieldVisitor::Field uses for a Ref<T> field; found there by argument-dependent lookup.
template <class T>
TypedRefAccess<T> RefAccessFor(Ref<T>& ref) {
    return TypedRefAccess<T>(ref);
}

}  // namespace engine
