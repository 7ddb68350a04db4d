#pragma once
// FrameAnimated: something AnimationDriver advances once per frame while it is awake (animators,
// skeletons, particle systems). Implemented by components; the driver holds them by Ref.
namespace engine {

class FrameAnimated {
public:
    virtual ~FrameAnimated() = default;
    // Moves the animation on by one frame. Returns true while it needs further frames; false lets it
    // fall asleep until something wakes it again (AnimationDriver::Wake).
    virtual bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) = 0;
    // True when it runs on unscaled time, so it keeps needing frames while Time::timeScale is 0.
    virtual bool UsesUnscaledTime() const { return false; }
};

}  // namespace engine
