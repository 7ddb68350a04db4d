#pragma once
// Tweens: the static calls scene code uses to make and manage tweens, in the style it is written in.
//
// - The filtered calls (by target, by id, all) act on top-level tweens only: a tween inside a Sequence is
//   controlled through its sequence (which takes the target of its first part when it has none).
// - "Playing" means active, not paused and not complete; a tween waiting out its delay is playing.
// - A destroyed target never matches: its tweens are dead already, and are dropped at the next step.
// - Each call that acts on several tweens returns how many it acted on. Callbacks they raise may kill or
//   make tweens; the calls act on the tweens that matched when they were called.
// - Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;

class Tweens {
public:
    // The same as Tween::To.
    template <class Getter, class Setter, class End>
    static std::shared_ptr<Tween> To(Getter&& getter, Setter&& setter, const End& endValue, float duration) {
        return Tween::To(std::forward<Getter>(getter), std::forward<Setter>(setter), endValue, duration);
    }
    // A new, empty sequence.
    static std::shared_ptr<engine::Sequence> Sequence();
    // Calls callback once, after `seconds` (real time unless ignoreTimeScale is false). A tween: Kill
    // cancels it; SetTarget ties it to an object's life.
    static std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> callback,
                                              bool ignoreTimeScale = true);

    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int CompleteById(std::string_view id);
    static int CompleteAll();
    static int Pause(const Object* target);
    static int PauseById(std::string_view id);
    static int PauseAll();
    static int Play(const Object* target);
    static int PlayById(std::string_view id);
    static int PlayAll();
    static int Restart(const Object* target, bool includeDelay = true);
    static int RestartById(std::string_view id, bool includeDelay = true);

    // The playing tweens (of one target).
    static std::vector<std::shared_ptr<Tween>> PlayingTweens();
    static std::vector<std::shared_ptr<Tween>> PlayingTweens(const Object* target);
    // Active tweens of a target or id (playing or paused; playingOnly: playing ones only).
    static std::vector<std::shared_ptr<Tween>> TweensByTarget(const Object* target, bool playingOnly = false);
    static std::vector<std::shared_ptr<Tween>> TweensById(std::string_view id, bool playingOnly = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static bool IsTweeningById(std::string_view id, bool alsoCheckIfIsPlaying = false);
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // Defaults for tweens made from now on; Runtime::Reset restores them (OutQuad, autoKill on).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static void SetDefaultAutoKill(bool autoKill);
    static bool DefaultAutoKill();
};

// The per-object forms scene code writes as transform.DOKill() & co.
inline int DOKill(const Object* target, bool complete = false) { return Tweens::Kill(target, complete); }
inline int DOComplete(const Object* target) { return Tweens::Complete(target); }
inline int DOPause(const Object* target) { return Tweens::Pause(target); }
inline int DOPlay(const Object* target) { return Tweens::Play(target); }
inline int DORestart(const Object* target, bool includeDelay = true) { return Tweens::Restart(target, includeDelay); }

}  // namespace engine
