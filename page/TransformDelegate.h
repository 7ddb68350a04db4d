#pragma once
// TransformDelegate<R>: a code-side multicast callback of the page parts that takes a transform and answers
// (DraggableObject::OnEnter, DroppableObject::OnDrop, TriggerableObject::OnTriggered).
//
// - Invoke runs every subscriber in the order they were added and returns the last one's answer; with no
//   subscriber it returns the fallback given at construction.
// - A subscriber that throws is logged as one line naming the owning component and the callback; its answer
//   does not count and the subscribers after it still run.
// Main thread only.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "page/PuzzleCallback.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

template <class R>
class TransformDelegate {
public:
    using Handler = std::function<R(engine::Transform*)>;

    TransformDelegate(engine::Object* owner, const char* name, R fallback)
        : owner_(owner), name_(name), fallback_(std::move(fallback)) {}
    TransformDelegate(const TransformDelegate&) = delete;
    TransformDelegate& operator=(const TransformDelegate&) = delete;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    std::size_t Count() const { return handlers_.size(); }

    R Invoke(engine::Transform* transform) {
        R result = fallback_;
        const auto handlers = handlers_;  // a subscriber may add another
        for (const Handler& handler : handlers) {
            try {
                result = handler(transform);
            } catch (...) {
                page_detail::LogListenerError(engine::Ref<engine::Object>(owner_), name_, std::current_exception());
            }
        }
        return result;
    }

private:
    engine::Object* owner_;
    const char* name_;
    R fallback_;
    std::vector<Handler> handlers_;
};
