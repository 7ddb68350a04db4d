#pragma once
// AnimationDriver: the frame system that advances every awake animator, animation, skeleton and particle
// system, after the components' Updates (FramePhase::Update).
//
// - Items wake themselves (Wake) when they start playing or something they depend on changes, and fall
//   asleep when AdvanceAnimation returns false (or Sleep is called, or the component is destroyed). A
//   sleeping item costs nothing, so an idle scene lets the app sleep.
// - SecondsUntilDue: 0 while an awake item can move (a scaled one under timeScale 0 cannot), else infinity.
//   Under timeScale 0 scaled items are only advanced in the pass after one of them was woken.
// - A pass in which anything advanced requests a redraw.
// - Items woken during a pass are first advanced in the next frame.
// - One per process, registered with the runtime on first use. Runtime::Reset drops every item.
// - Main thread only.
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {

class FrameAnimated;

class AnimationDriver final : public FrameSystem {
public:
    static AnimationDriver& Instance();
    static AnimationDriver* IfExists();

    // Adds the item to the awake set (no effect when already awake).
    void Wake(FrameAnimated* item);
    void Sleep(const FrameAnimated* item);
    bool IsAwake(const FrameAnimated* item) const;
    std::size_t AwakeCount() const;

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    AnimationDriver();
    ~AnimationDriver() override;

    std::vector<Ref<FrameAnimated>> awake_;
    bool advancing_ = false;
    bool poked_ = false;                     // Wake was called since the last pass
    std::vector<Ref<FrameAnimated>> woken_;  // during a pass
    static AnimationDriver* instance_;
};

}  // namespace engine
