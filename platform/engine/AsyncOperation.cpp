#include "platform/engine/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    auto keepAlive = shared_from_this();
    completed.Invoke(*this);
}

}  // namespace engine
