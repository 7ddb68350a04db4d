/*
 * Calls a function once per frame from a task that waits first, then checks its owner and ticks.
 */
#include "story/FrameTimer.h"

#include "platform/engine/Time.h"
#include "platform/tasks/Tasks.h"

namespace {

engine::TaskRoutine Tick(engine::Ref<engine::Behaviour> owner, std::function<bool(float)> tick) {
    while (true) {
        co_await engine::Tasks::WaitFrame();
        engine::Behaviour* behaviour = owner.Get();
        if (!behaviour) co_return;
        // Skips the frame but keeps the task, so time spent inactive is never handed to tick.
        if (!behaviour->isActiveAndEnabled()) continue;
        if (!tick(engine::Time::deltaTime())) co_return;
    }
}

}  // namespace

engine::TaskHandle FrameTimer::Start(engine::Behaviour* owner, std::function<bool(float deltaTime)> tick) {
    return engine::Tasks::Run(Tick(engine::Ref<engine::Behaviour>(owner), std::move(tick)));
}
