#pragma once
// Ref<T>: a handle to an engine object that reads as absent once the object is destroyed.
//
// Raw pointers to objects are valid only within the current frame; anything kept longer (a field, a static
// "current instance", a captured pointer in a callback) is a Ref. A Ref to a destroyed object compares equal
// to nullptr and Get() returns nullptr. T may be an interface that a component implements.
#include <cstddef>
#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

namespace detail {
std::shared_ptr<const Liveness> LivenessOf(const Object* object);
const Object* AsObject(const Object* object);
template <class T>
const Object* AsObject(const T* p) {
    return dynamic_cast<const Object*>(p);  // cross-cast from an interface
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) liveness_ = detail::LivenessOf(detail::AsObject(target));
        if (!liveness_) target_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.RawUnchecked()), liveness_(other.LivenessHandle()) {}

    T* Get() const { return (liveness_ && liveness_->alive) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when this handle once pointed at something that has since been destroyed.
    bool WasDestroyed() const { return liveness_ && !liveness_->alive; }
    void Reset() {
        target_ = nullptr;
        liveness_.reset();
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions between Ref types only.
    T* RawUnchecked() const { return target_; }
    const std::shared_ptr<const Liveness>& LivenessHandle() const { return liveness_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const Liveness> liveness_;
};

}  // namespace engine
