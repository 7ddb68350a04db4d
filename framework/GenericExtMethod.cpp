/*
 * Switches 2D colliders, finds animation clips by name and holds the random generator and size
 * check that the header's templates rely on. Both collider calls feed one helper, differing only
 * in whether children are included and in the name that is logged.
 */
#include "framework/GenericExtMethod.h"

#include <chrono>
#include <exception>

#include <fmt/format.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Collider2D.h"

using namespace engine;

// The cast keeps the low 32 bits of the mixed clock count. This is built during static
// initialization, so static initializers in other source files must not shuffle.
std::mt19937 GenericExtMethod::_random(
    static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ 0x9E3779B9u));

void GenericExtMethod::SetInteractable(Component* obj, bool isTrue) {
    SwitchColliders(obj, isTrue, false, "SetInteractable");
}

void GenericExtMethod::SetInteractableInChildrens(Component* obj, bool isTrue) {
    SwitchColliders(obj, isTrue, true, "SetInteractableInChildrens");
}

void GenericExtMethod::SwitchColliders(Component* obj, bool isTrue, bool includeChildren, const char* operation) {
    // The order matters: the pointer is tested before it is used, and liveness before the owning
    // object is asked for.
    if (!obj || !obj->IsAlive() || !obj->gameObject()) {
        Debug::Log(
            fmt::format("GenericExtMethod: {}: the object is missing or destroyed; no collider switched.", operation));
        return;
    }
    try {
        const auto colliders =
            includeChildren ? obj->GetComponentsInChildren<Collider2D>() : obj->GetComponents<Collider2D>();
        // If one call throws, the colliders before it stay switched and those after it are left as
        // they were.
        for (Collider2D* collider : colliders) collider->SetEnabled(isTrue);
    } catch (const std::exception& error) {
        Debug::Log(fmt::format("GenericExtMethod: {} on {}: {}", operation, obj->gameObject()->Path(), error.what()));
    }
}

AnimationClip* GenericExtMethod::GetAnimationClip(Animator* animator, std::string_view name) {
    if (!animator) return nullptr;
    // An animator without a controller is reported with the same error as a missing clip.
    if (AnimatorController* controller = animator->runtimeAnimatorController()) {
        for (AnimationClip* clip : controller->animationClips())
            if (clip && clip->name() == name) return clip;
    }
    Debug::LogError(fmt::format("Animation clip: {} not found", name));
    return nullptr;
}

// ArrayResize casts the result to size_t, where -1 would turn into the largest possible size; with
// the clamp it empties the list instead.
int GenericExtMethod::ClampedSize(int size) {
    if (size >= 0) return size;
    Debug::LogWarning(fmt::format("GenericExtMethod: ArrayResize: size {} is negative; using 0.", size));
    return 0;
}
