#pragma once
// SimpleAnimation: the ten preset tweens any scene object can play on its transform (wobble, soft wobble,
// jump, punch, single punch, shake, shake two, fade out, fade in, grow). A static utility, no instance.
//
// - One preset at a time per object: a preset on an object that already runs one is refused. Unless the
//   caller allows several, a preset is also refused while the most recently started one (CurrentTween, on
//   any object) plays. FadeOut, FadeIn and Grow never allow several.
// - Starting a preset kills the object's running tweens (without completing them), then starts the new one
//   and records it as the object's entry and as CurrentTween.
// - An entry ends when its tween completes, is killed, or its object is destroyed, so a killed preset never
//   blocks the object for good and no entry outlives its transform.
// - CurrentTween is kept after it ends; it then reads "not playing" (a handle, never a recycled tween).
// - FadeOut/FadeIn fade the object's sprite renderer; without one they fade the UI images of the object and
//   its children; with neither they log a warning and do nothing.
// - Process-wide state (ResetForTests puts it back). Main thread only.
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace PLVRFramework {

class SimpleAnimation {
public:
    static void Wobble(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void SoftWobble(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void Jump(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void Punch(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void SinglePunch(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void Shake(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void ShakeTwo(engine::Transform* obj, bool AllowMultipleAnimation = false);
    static void FadeOut(engine::Transform* obj, bool noTransition = false);
    static void FadeIn(engine::Transform* obj, bool noTransition = false);
    static void Grow(engine::Transform* obj, float scaleSize, float duration, bool noTransition = false);

    static bool CheckAnimationAllow(engine::Transform* trans, bool AllowMultipleAnimation);
    static bool IsPlaying(engine::Transform* obj);
    static bool IsPlaying();
    static void SelfRemove(engine::Transform* obj);

    // The tween of the most recently started preset (null before the first).
    static const std::shared_ptr<engine::Tween>& CurrentTween() { return currentTween_; }

    static void ResetForTests();

private:
    struct Entry {
        engine::Ref<engine::Transform> transform;
        std::shared_ptr<engine::Tween> tween;
    };
    static void Start(engine::Transform* obj, bool allowMultiple,
                      const std::function<std::shared_ptr<engine::Tween>()>& make);
    static void Fade(engine::Transform* obj, float alpha, bool noTransition);
    // Drops the entries whose tween has ended or whose transform is gone.
    static void Prune();

    // Keyed by instance id: an entry never keys on a freed transform.
    static inline std::map<int, Entry> animatedObjects_;
    static inline std::shared_ptr<engine::Tween> currentTween_;
};

}  // namespace PLVRFramework

inline const engine::ResetRegistration registerSimpleAnimationReset{engine::ResetStage::AppManagers, "SimpleAnimation",
                                                                    &PLVRFramework::SimpleAnimation::ResetForTests};
