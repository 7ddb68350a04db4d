/*
 * Component queries are answered by the owning game object, some with a fallback when there is
 * none, while the base per-frame handlers, once the runtime reaches them, only flag that the
 * component has no handler of its own.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return gameObject_ && gameObject_->activeInHierarchy() && enabled(); }

void Component::Fields(FieldVisitor&) {}

void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }
void Component::FixedUpdate() { noFixedUpdate_ = true; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the runtime is told, so code it runs already sees the new state.
    enabled_ = enabled;
    Runtime::Get().OnEnabledChanged(this, enabled);
}

}  // namespace engine
