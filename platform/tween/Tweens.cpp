/*
 * Offers bulk control and queries over the manager's tweens. Each bulk call pairs a filter
 * (target, id or everything) with an action in ForEach, while the list queries hand the filter to
 * Matching. Both work on a snapshot from ActiveTweens, so an action may kill or create tweens
 * without disturbing the loop, and tweens created meanwhile are not visited. Parts of a sequence
 * are not matched, since the manager holds just top-level tweens.
 */
#include "platform/tween/Tweens.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/tween/CurveTween.h"
#include "platform/tween/TweenManager.h"

namespace engine {

namespace {

using Filter = std::function<bool(const Tween&)>;

std::vector<std::shared_ptr<Tween>> Matching(const Filter& filter, bool playingOnly) {
    std::vector<std::shared_ptr<Tween>> out;
    // The list is a temporary copy, so moving entries out of it takes nothing from the manager.
    for (auto& t : TweenManager::Instance().ActiveTweens())
        if (filter(*t) && (!playingOnly || t->IsPlaying())) out.push_back(std::move(t));
    return out;
}

Filter ByTarget(const Object* target) {
    return [target](const Tween& t) { return t.HasTarget(target); };
}
Filter ById(std::string_view id) {
    // The filter owns a copy of the id, so it does not depend on the caller's text staying alive.
    return [id = std::string(id)](const Tween& t) { return t.id() == id; };
}
bool Everything(const Tween&) { return true; }

// Runs `act` on each tween that matched, skipping any that an earlier one's callbacks already killed.
template <class Act>
int ForEach(const Filter& filter, Act act) {
    // Counts the tweens acted on, not those matched: if three match and the first one's callback
    // kills the third, the result is 2. A tween already in the wanted state, such as a paused one
    // told to pause, still counts.
    int count = 0;
    for (auto& t : Matching(filter, false)) {
        if (!t->IsActive()) continue;
        act(*t);
        ++count;
    }
    return count;
}

}  // namespace

// The engine:: prefix is required, because inside Tweens the plain name Sequence finds this method
// instead of the class.
std::shared_ptr<engine::Sequence> Tweens::Sequence() { return engine::Sequence::Create(); }

std::shared_ptr<Tween> Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // Only a warning: the tween is still made and returned, so the caller can chain on it or kill
    // it as usual.
    if (!callback) Debug::LogWarning("Tweens::DelayedCall: an empty callback; the call does nothing.");
    // A zero-length tween after a delay: it waits (letting the app sleep) and then completes in one step.
    auto tween = std::make_shared<CurveTween>(0.0f, nullptr, [callback = std::move(callback)](float eased) {
        // The setter receives eased values, so the callback is tied to the end value 1 and not to
        // every call.
        if (eased >= 1.0f && callback) callback();
    });
    // Set explicitly so that the value tested against 1 does not depend on the default ease, which
    // callers can change.
    tween->SetEase(Ease::Linear);
    tween->SetDelay(seconds);
    tween->SetUpdate(ignoreTimeScale);
    return Tween::Launch(tween);
}

// Killing makes the manager drop the tween, which is why ForEach walks copies and not the
// manager's own lists.
int Tweens::Kill(const Object* target, bool complete) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Kill(complete); });
}
int Tweens::KillById(std::string_view id, bool complete) {
    return ForEach(ById(id), [&](Tween& t) { t.Kill(complete); });
}
int Tweens::KillAll(bool complete) {
    return ForEach(Everything, [&](Tween& t) { t.Kill(complete); });
}

int Tweens::Complete(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Complete(); });
}
int Tweens::CompleteById(std::string_view id) {
    return ForEach(ById(id), [](Tween& t) { t.Complete(); });
}
int Tweens::CompleteAll() {
    return ForEach(Everything, [](Tween& t) { t.Complete(); });
}

int Tweens::Pause(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Pause(); });
}
int Tweens::PauseById(std::string_view id) {
    return ForEach(ById(id), [](Tween& t) { t.Pause(); });
}
int Tweens::PauseAll() {
    return ForEach(Everything, [](Tween& t) { t.Pause(); });
}

// ForEach asks for matches regardless of playing state; otherwise the paused tweens this is meant
// to resume would be filtered out.
int Tweens::Play(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Play(); });
}
int Tweens::PlayById(std::string_view id) {
    return ForEach(ById(id), [](Tween& t) { t.Play(); });
}
int Tweens::PlayAll() {
    return ForEach(Everything, [](Tween& t) { t.Play(); });
}

// Only tweens that are still active are found, so one that has been killed is neither restarted
// nor counted.
int Tweens::Restart(const Object* target, bool includeDelay) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Restart(includeDelay); });
}
int Tweens::RestartById(std::string_view id, bool includeDelay) {
    return ForEach(ById(id), [&](Tween& t) { t.Restart(includeDelay); });
}

std::vector<std::shared_ptr<Tween>> Tweens::PlayingTweens() { return Matching(Everything, true); }
std::vector<std::shared_ptr<Tween>> Tweens::PlayingTweens(const Object* target) {
    return Matching(ByTarget(target), true);
}
std::vector<std::shared_ptr<Tween>> Tweens::TweensByTarget(const Object* target, bool playingOnly) {
    return Matching(ByTarget(target), playingOnly);
}
std::vector<std::shared_ptr<Tween>> Tweens::TweensById(std::string_view id, bool playingOnly) {
    return Matching(ById(id), playingOnly);
}

// With the flag false, a paused tween also counts as tweening.
bool Tweens::IsTweening(const Object* target, bool alsoCheckIfIsPlaying) {
    return !Matching(ByTarget(target), alsoCheckIfIsPlaying).empty();
}
bool Tweens::IsTweeningById(std::string_view id, bool alsoCheckIfIsPlaying) {
    return !Matching(ById(id), alsoCheckIfIsPlaying).empty();
}

// Counted by the manager without building a list; a sequence counts as one, however many parts it
// has.
int Tweens::TotalPlayingTweens() { return static_cast<int>(TweenManager::Instance().PlayingCount()); }
int Tweens::TotalActiveTweens() { return static_cast<int>(TweenManager::Instance().ActiveCount()); }

// Goes through Instance(), which creates the manager if needed, so defaults can be set before the
// first tween exists.
void Tweens::SetDefaultEase(Ease ease) { TweenManager::Instance().SetDefaultEase(ease); }
Ease Tweens::DefaultEase() { return TweenManager::Instance().DefaultEase(); }
void Tweens::SetDefaultAutoKill(bool autoKill) { TweenManager::Instance().SetDefaultAutoKill(autoKill); }
bool Tweens::DefaultAutoKill() { return TweenManager::Instance().DefaultAutoKill(); }

}  // namespace engine
