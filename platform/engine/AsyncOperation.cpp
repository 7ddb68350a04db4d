#include "platform/engine/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    auto keepAlive = shared_from_this();
    completed.Invoke(*this);
    // The handlers can never run again: let go of them and of what they captured, which is often the
    // owner of this operation (a cycle that would otherwise keep both alive).
    completed.Clear();
}

}  // namespace engine
