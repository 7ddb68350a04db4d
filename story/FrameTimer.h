#pragma once
// FrameTimer: a per-frame tick for the scene's frame-counted timers, run as a task only while a timer
// counts, so a scene whose timers are idle costs no frames.
//
// - Start runs tick(deltaTime) once per frame from the next frame on, until tick returns false or the owner
//   is destroyed. Frames in which the owner is inactive or disabled are skipped (the timer holds still).
// - The task is untagged on layer 0: step changes do not stop frame timers.
// - Main thread only.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/TaskHandle.h"

class FrameTimer {
public:
    static engine::TaskHandle Start(engine::Behaviour* owner, std::function<bool(float deltaTime)> tick);
};
