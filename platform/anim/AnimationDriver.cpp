#include "platform/anim/AnimationDriver.h"

#include <algorithm>
#include <limits>

#include "platform/anim/FrameAnimated.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"

namespace engine {

AnimationDriver* AnimationDriver::instance_ = nullptr;

AnimationDriver& AnimationDriver::Instance() {
    static AnimationDriver driver;
    return driver;
}

AnimationDriver* AnimationDriver::IfExists() { return instance_; }

AnimationDriver::AnimationDriver() {
    // Runtime::Get() is made first, so it outlives this driver at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
}

AnimationDriver::~AnimationDriver() {
    instance_ = nullptr;
    Runtime::Get().RemoveSystem(this);
}

void AnimationDriver::Wake(FrameAnimated* item) {
    if (!item) return;
    Ref<FrameAnimated> ref(item);
    if (!ref) return;
    poked_ = true;
    Runtime::Get().RequestFrame();
    if (IsAwake(item)) return;
    (advancing_ ? woken_ : awake_).push_back(std::move(ref));
}

void AnimationDriver::Sleep(const FrameAnimated* item) {
    auto same = [&](const Ref<FrameAnimated>& r) { return r.RawUnchecked() == item; };
    if (advancing_) {
        // The pass walks awake_: blank the entry, it is swept after the pass.
        for (auto& r : awake_)
            if (same(r)) r.Reset();
    } else {
        std::erase_if(awake_, same);
    }
    std::erase_if(woken_, same);
}

bool AnimationDriver::IsAwake(const FrameAnimated* item) const {
    auto same = [&](const Ref<FrameAnimated>& r) { return r.Get() == item; };
    return std::any_of(awake_.begin(), awake_.end(), same) || std::any_of(woken_.begin(), woken_.end(), same);
}

std::size_t AnimationDriver::AwakeCount() const {
    std::size_t n = 0;
    for (const auto* list : {&awake_, &woken_})
        for (const auto& r : *list) n += r ? 1 : 0;
    return n;
}

void AnimationDriver::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    const float delta = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Under timeScale 0 scaled items cannot move: they are left alone (and awake) unless something
    // changed them since the last pass (a trigger set, Play called), which may still change the pose.
    const bool frozen = Time::timeScale() <= 0.0f && !poked_;
    poked_ = false;
    advancing_ = true;
    bool advanced = false;
    for (std::size_t i = 0; i < awake_.size(); ++i) {
        FrameAnimated* item = awake_[i].Get();
        if (!item) continue;
        if (frozen && !item->UsesUnscaledTime()) continue;
        advanced = true;
        if (!item->AdvanceAnimation(delta, unscaled)) {
            // It may have been put to sleep (or woken again) by its own callbacks meanwhile.
            if (i < awake_.size() && awake_[i].Get() == item) awake_[i].Reset();
        }
    }
    advancing_ = false;
    std::erase_if(awake_, [](const Ref<FrameAnimated>& r) { return !r; });
    for (auto& r : woken_) {
        FrameAnimated* item = r.Get();
        if (item &&
            std::none_of(awake_.begin(), awake_.end(), [&](const Ref<FrameAnimated>& a) { return a.Get() == item; }))
            awake_.push_back(std::move(r));
    }
    woken_.clear();
    if (advanced) Redraw::Request();
}

double AnimationDriver::SecondsUntilDue() const {
    const bool frozen = Time::timeScale() <= 0.0f;
    for (const auto* list : {&awake_, &woken_})
        for (const auto& r : *list) {
            FrameAnimated* item = r.Get();
            if (item && (!frozen || item->UsesUnscaledTime())) return 0.0;
        }
    return std::numeric_limits<double>::infinity();
}

void AnimationDriver::Reset() {
    awake_.clear();
    woken_.clear();
    advancing_ = false;
    poked_ = false;
}

}  // namespace engine
