/*
 * Steps the top-level tweens once per Update phase and answers how many there are and when the
 * next is due. Add puts a tween in tweens_, or in added_ while a pass is running, and Prune merges
 * the two after the walk. The managed_ flag, not presence in a list, says whether a tween is
 * tracked: Forget clears just the flag during a pass, so code that reads the lists has to test it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

TweenManager* TweenManager::instance_ = nullptr;

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Reads the pointer instead of calling Instance(), so asking never constructs the manager.
TweenManager* TweenManager::IfExists() { return instance_; }

TweenManager::TweenManager() {
    // Runtime::Get() is made first, so it outlives this manager at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
}

TweenManager::~TweenManager() {
    // Cleared first, so code that runs while the system is removed and the lists are released
    // already gets nullptr from IfExists.
    instance_ = nullptr;
    Runtime::Get().RemoveSystem(this);
}

void TweenManager::Add(const std::shared_ptr<Tween>& tween) {
    // The managed_ test makes a second Add of a tracked tween a no-op; nested tweens are refused
    // because their sequence advances them.
    if (!tween || tween->managed_ || tween->nested_ || !tween->active_) return;
    tween->managed_ = true;
    (updating_ ? added_ : tweens_).push_back(tween);
}

void TweenManager::Forget(const Tween* tween) {
    if (!tween || !tween->managed_) return;
    auto* mutableTween = const_cast<Tween*>(tween);
    mutableTween->managed_ = false;
    // While a pass walks the list, the entry stays until the pass is over.
    if (updating_) return;
    // Erasing may release the last owner and destroy the tween, so its flag is cleared above and
    // it must not be dereferenced from here on.
    std::erase_if(tweens_, [&](const std::shared_ptr<Tween>& t) { return t.get() == tween; });
    std::erase_if(added_, [&](const std::shared_ptr<Tween>& t) { return t.get() == tween; });
}

std::vector<std::shared_ptr<Tween>> TweenManager::ActiveTweens() const {
    std::vector<std::shared_ptr<Tween>> out;
    // The result holds shared owners, so a caller can run callbacks that change the manager's
    // lists while it walks this copy.
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->managed_ && t->IsActive()) out.push_back(t);
    return out;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list) n += t->managed_ && t->IsActive() ? 1 : 0;
    return n;
}

std::size_t TweenManager::PlayingCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list) n += t->managed_ && t->IsPlaying() ? 1 : 0;
    return n;
}

void TweenManager::OnPhase(FramePhase phase) {
    // An Update phase raised from inside a tween's callback is ignored, so the list is never
    // walked by two passes at once.
    if (phase != FramePhase::Update || updating_) return;
    // Both deltas are read once, so a callback that changes the time scale does not alter the step
    // of later tweens in this pass.
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    bool moved = false;
    updating_ = true;
    // By index: tweens made meanwhile go to added_, killed ones stay (unmanaged) until Prune.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the tween alive through Advance even if a callback calls Reset, which
        // empties the list; the size test then ends the loop.
        std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->managed_) continue;
        // With |= each Advance runs; a short-circuiting || would stop moving tweens after the
        // first that moved.
        moved |= tween->Advance((tween->ignoreTimeScale_ ? unscaled : scaled) * tween->timeScale_);
    }
    updating_ = false;
    Prune();
    if (moved) Redraw::Request();
}

void TweenManager::Prune() {
    // Dead entries go before the new ones are appended, which keeps the order of making. Tweens
    // killed before they could join fail the same test below.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->managed_ || !t->active_; });
    for (auto& t : added_)
        if (t->managed_ && t->active_) tweens_.push_back(std::move(t));
    added_.clear();
}

double TweenManager::SecondsUntilDue() const {
    double due = kInfinity;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& t : *list) {
            if (!t->managed_ || !t->IsPlaying()) continue;
            const double scale = (t->ignoreTimeScale_ ? 1.0 : Time::timeScale()) * t->timeScale_;
            // A tween not yet started still has its first step to take (its start value to set).
            const double wait = t->RemainingDelay();
            // Tested before the scale, so an unstarted tween without delay is due at once even at
            // scale 0.
            if (wait <= 0.0 && !t->started_) return 0.0;
            if (scale <= 0.0) continue;  // frozen until the time scale changes
            if (wait <= 0.0) return 0.0;
            // The delay runs in scaled time, so dividing gives real seconds: 3 left at a global
            // scale of 0.5 and an own scale of 3 is 3 / 1.5 = 2.
            due = std::min(due, wait / scale);
        }
    }
    return due;
}

void TweenManager::Reset() {
    // The lists are emptied before the first Terminate, so whatever that call sets off finds no
    // old tweens here.
    std::vector<std::shared_ptr<Tween>> all = std::move(tweens_);
    all.insert(all.end(), added_.begin(), added_.end());
    tweens_.clear();
    added_.clear();
    for (auto& t : all) {
        // With the flag already cleared, a Forget for this tween returns early.
        t->managed_ = false;
        t->Terminate(true);
    }
    defaultEase_ = Ease::OutQuad;
    defaultAutoKill_ = true;
}

}  // namespace engine
