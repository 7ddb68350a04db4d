#include "platform/engine/InvokeScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Delay(float seconds) { return std::isnan(seconds) || seconds < 0.0f ? 0.0 : static_cast<double>(seconds); }
}  // namespace

InvokeScheduler* InvokeScheduler::instance_ = nullptr;

InvokeScheduler& InvokeScheduler::Instance() {
    static InvokeScheduler scheduler;
    return scheduler;
}

InvokeScheduler* InvokeScheduler::IfExists() { return instance_; }

InvokeScheduler::InvokeScheduler() {
    // Runtime::Get() is made first, so it outlives this scheduler at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
}

InvokeScheduler::~InvokeScheduler() {
    instance_ = nullptr;
    Runtime::Get().RemoveSystem(this);
}

bool InvokeScheduler::ScheduleOnce(ScriptBehaviour* target, std::string_view methodName, float delaySeconds) {
    return Schedule(target, methodName, delaySeconds, 0.0);
}

bool InvokeScheduler::ScheduleRepeating(ScriptBehaviour* target, std::string_view methodName, float delaySeconds,
                                        float repeatSeconds) {
    if (!(repeatSeconds > 0.0f)) {
        if (target && target->IsAlive())
            Debug::LogError(
                fmt::format("InvokeRepeating: {}.{} needs a repeat rate above 0 (got {}); nothing scheduled.",
                            MethodRegistry::TypeName(target), methodName, repeatSeconds));
        return false;
    }
    return Schedule(target, methodName, delaySeconds, repeatSeconds);
}

bool InvokeScheduler::Schedule(ScriptBehaviour* target, std::string_view methodName, float delaySeconds,
                               double repeatSeconds) {
    if (!target || !target->IsAlive()) return false;
    auto kind = MethodRegistry::ArgumentKind(target, methodName);
    if (!kind.ok() || *kind != CallArgument::Kind::None) {
        Debug::LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.",
                                    MethodRegistry::TypeName(target), methodName));
        return false;
    }
    calls_.push_back(std::make_shared<Call>(Call{Ref<ScriptBehaviour>(target), target, std::string(methodName),
                                                 Time::time() + Delay(delaySeconds), repeatSeconds, nextOrder_++}));
    return true;
}

void InvokeScheduler::Cancel(const ScriptBehaviour* target, std::string_view methodName) {
    for (auto& c : calls_)
        if (c->key == target && c->method == methodName) c->cancelled = true;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void InvokeScheduler::CancelAll(const ScriptBehaviour* target) {
    for (auto& c : calls_)
        if (c->key == target) c->cancelled = true;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

bool InvokeScheduler::IsPending(const ScriptBehaviour* target, std::string_view methodName) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->key == target && c->method == methodName && c->target;
    });
}

bool InvokeScheduler::IsPending(const ScriptBehaviour* target) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return !c->cancelled && c->key == target && c->target; });
}

std::size_t InvokeScheduler::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled && c->target; }));
}

void InvokeScheduler::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update || calls_.empty()) return;
    const double now = Time::time();
    const std::uint64_t passStart = nextOrder_;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->target; });

    std::vector<std::shared_ptr<Call>> due;
    for (auto& c : calls_)
        if (c->due <= now) due.push_back(c);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });

    for (auto& c : due) {
        // An earlier call of this pass may have cancelled this one or destroyed its component.
        if (c->cancelled || c->order >= passStart) continue;
        ScriptBehaviour* target = c->target.Get();
        if (!target) {
            c->cancelled = true;
            continue;
        }
        if (c->rate > 0.0) {
            // Rescheduled before the call, so the call can cancel its own repetition.
            c->due += c->rate;
            c->order = nextOrder_++;
        } else {
            c->cancelled = true;
        }
        Status status = MethodRegistry::Call(target, c->method);
        if (!status.ok()) Debug::LogError(fmt::format("Invoke: {}", status.error()));
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->target; });
}

double InvokeScheduler::SecondsUntilDue() const {
    const double scale = Time::timeScale();
    double best = kInfinity;
    if (!(scale > 0.0)) return best;
    const double now = Time::time();
    for (auto& c : calls_)
        if (!c->cancelled && c->target) best = std::min(best, std::max(0.0, (c->due - now) / scale));
    return best;
}

void InvokeScheduler::Reset() {
    for (auto& c : calls_) c->cancelled = true;  // also for a pass that is running now
    calls_.clear();
    nextOrder_ = 0;
}

}  // namespace engine
