#pragma once
// CurveTween: a tween whose value is any function of its eased progress: punches, shakes, paths, jumps,
// delayed calls. The shortcuts build it; scene code uses Tween::To or the shortcuts instead.
//
// - prepare runs once, when the tween first moves (after its delay), with the SetRelative flag; it
//   captures the start state and returns false when the target is gone (the tween then sets nothing).
// - apply receives the eased progress of the current loop: exactly 0 at a loop's start, exactly 1 at its
//   end, so a curve that is 0 at both ends (a punch, a shake) ends exactly where it began.
// - Incremental loops play like Restart loops: a curve has no change to add.
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace engine {

class CurveTween final : public Tween {
public:
    using Prepare = std::function<bool(bool relative)>;
    using Apply = std::function<void(float eased)>;

    // Made through the factories, which hand it to the TweenManager (see Tween::Launch).
    CurveTween(float duration, Prepare prepare, Apply apply);

    std::shared_ptr<Tween> SetRelative(bool relative = true) override;

protected:
    bool Startup() override;
    void ApplyAt(int increment, float eased, bool silent) override;

private:
    Prepare prepare_;
    Apply apply_;
    bool relative_ = false;
};

}  // namespace engine
