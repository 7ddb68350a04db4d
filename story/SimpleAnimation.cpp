/*
 * Plays preset tweens on transforms and decides whether a new one may begin. Each preset hands
 * Start a small factory; Start checks the registry, kills what runs on the object, calls the
 * factory and records the result. Two pieces of static state drive the decision: a map of entries
 * by instance id and the single most recently started tween. Callbacks on the tween remove its
 * entry when it completes or is killed, and Prune catches the entries those callbacks miss.
 */
#include "story/SimpleAnimation.h"

#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace PLVRFramework {

using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {
constexpr Vector3 kForward{0, 0, 1};
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kOne{1, 1, 1};
}  // namespace

// ---- the registry ----

void SimpleAnimation::Prune() {
    // The null checks come first because the later ones dereference the tween. A tween that is
    // active but not playing keeps its entry, so it still holds its object.
    std::erase_if(animatedObjects_, [](const auto& pair) {
        const Entry& entry = pair.second;
        return !entry.transform || !entry.tween || !entry.tween->IsActive() || entry.tween->IsComplete();
    });
}

bool SimpleAnimation::CheckAnimationAllow(Transform* trans, bool AllowMultipleAnimation) {
    Prune();
    // Tested before the flag, so allowing several never stacks two presets on one object. With A
    // wobbling, Jump(B) is refused, Jump(B, true) is accepted and Jump(A, true) is refused.
    if (trans && animatedObjects_.contains(trans->GetInstanceID())) return false;
    if (AllowMultipleAnimation) return true;
    return !IsPlaying();
}

bool SimpleAnimation::IsPlaying(Transform* obj) {
    if (!obj) return false;
    Prune();
    const auto found = animatedObjects_.find(obj->GetInstanceID());
    // Prune has just removed entries without a tween, so a found entry can be dereferenced.
    return found != animatedObjects_.end() && found->second.tween->IsPlaying();
}

bool SimpleAnimation::IsPlaying() { return currentTween_ && currentTween_->IsPlaying(); }

void SimpleAnimation::SelfRemove(Transform* obj) {
    // Drops only the registry entry; the tween itself is not stopped. A destroyed transform
    // arrives here as null, and its entry is left to the next Prune.
    if (obj) animatedObjects_.erase(obj->GetInstanceID());
}

void SimpleAnimation::ResetForTests() {
    animatedObjects_.clear();
    currentTween_.reset();
}

// The factory runs inside this call and is not stored, which is why the presets can capture raw
// pointers in it.
void SimpleAnimation::Start(Transform* obj, bool allowMultiple, const std::function<std::shared_ptr<Tween>()>& make) {
    if (!obj) {
        engine::Debug::LogWarning("SimpleAnimation: a preset was asked for no object; nothing plays");
        return;
    }
    // The check precedes the kill, so a refused preset leaves the object's running tweens alone.
    if (!CheckAnimationAllow(obj, allowMultiple)) return;
    // Has to come before make(), or it would kill the tween just created.
    engine::DOKill(obj);
    std::shared_ptr<Tween> tween = make();
    if (!tween) return;
    const engine::Ref<Transform> target(obj);
    const int key = obj->GetInstanceID();
    // A weak pointer, because a tween whose own callback held a shared pointer to it would keep
    // itself alive.
    const std::weak_ptr<Tween> self = tween;
    tween->OnComplete([target] { SelfRemove(target.Get()); });
    // A killed preset frees its object too (the entry is dropped only if it is still this tween's).
    tween->OnKill([key, self] {
        const auto found = animatedObjects_.find(key);
        if (found != animatedObjects_.end() && found->second.tween == self.lock()) animatedObjects_.erase(found);
    });
    // Replaces the previous tween even if that one still plays. After Wobble(A) and SinglePunch(B,
    // true), the end of B's tween is enough for a preset on C to be accepted, whether or not A has
    // finished.
    currentTween_ = tween;
    animatedObjects_[key] = Entry{target, tween};
}

// ---- the presets ----

void SimpleAnimation::Wobble(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] { return engine::DOPunchRotation(obj, kForward * 15.0f, 1.3f, 4, 1.0f); });
}

void SimpleAnimation::SoftWobble(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] { return engine::DOPunchRotation(obj, kForward * 8.0f, 1.3f, 4, 0.7f); });
}

void SimpleAnimation::Jump(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation,
          [obj] { return engine::DOPunchPosition(obj, kUp * 1.3f, 1.0f, 3, 0.5f, false); });
}

void SimpleAnimation::Punch(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] { return engine::DOPunchScale(obj, kOne * 1.2f, 1.0f, 4, 1.0f); });
}

void SimpleAnimation::SinglePunch(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] { return engine::DOPunchScale(obj, kOne * 1.1f, 0.3f, 0, 0.2f); });
}

void SimpleAnimation::Shake(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] {
        return engine::DOShakePosition(obj, 1.0f, Vector3{0.4f, 0.4f, 0.4f}, 4, 40.0f, false, true);
    });
}

void SimpleAnimation::ShakeTwo(Transform* obj, bool AllowMultipleAnimation) {
    Start(obj, AllowMultipleAnimation, [obj] { return engine::DOShakeRotation(obj, 1.0f, 60.0f, 4, 79.0f, false); });
}

void SimpleAnimation::FadeOut(Transform* obj, bool noTransition) { Fade(obj, 0.0f, noTransition); }

void SimpleAnimation::FadeIn(Transform* obj, bool noTransition) { Fade(obj, 1.0f, noTransition); }

void SimpleAnimation::Fade(Transform* obj, float alpha, bool noTransition) {
    if (!obj) {
        // Passes no factory: Start logs the warning and returns before it would call it.
        Start(obj, false, nullptr);
        return;
    }
    const float duration = noTransition ? 0.0f : 1.0f;
    if (auto* sprite = obj->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        Start(obj, false, [sprite, alpha, duration] { return engine::DOFade(sprite, alpha, duration); });
        return;
    }
    const std::vector<engine::Image*> images = obj->gameObject()->GetComponentsInChildren<engine::Image>();
    // Returning before Start keeps the object's running tweens and the current tween untouched
    // when there is nothing to fade.
    if (images.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "SimpleAnimation: {} has neither a sprite renderer nor UI images to fade; nothing fades", obj->name()));
        return;
    }
    Start(obj, false, [images, alpha, duration] {
        std::shared_ptr<engine::Sequence> fades = engine::Tweens::Sequence();
        // Join runs the fades side by side, and the sequence gives the registry one tween to track
        // however many images there are.
        for (engine::Image* image : images) fades->Join(engine::DOFade(image, alpha, duration));
        return std::static_pointer_cast<Tween>(fades);
    });
}

void SimpleAnimation::Grow(Transform* obj, float scaleSize, float duration, bool noTransition) {
    Start(obj, false, [obj, scaleSize, duration, noTransition] {
        // The scale is read here, after the check and the kill, and the factor applies to the
        // current value: growing by 2 twice takes a scale of 1 to 2, then to 4.
        return engine::DOScale(obj, obj->localScale() * scaleSize, noTransition ? 0.0f : duration);
    });
}

}  // namespace PLVRFramework
