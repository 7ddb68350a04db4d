#pragma once
// InputSystem: the frame hook behind Input. It publishes the queued events of a frame nobody read input in
// (at EndOfFrame), asks for a frame while events wait, and drops all input state on Runtime::Reset.
// Input adds it to the runtime on first use; nothing else needs to.
#include "platform/engine/Runtime.h"

namespace engine {

class InputSystem final : public FrameSystem {
public:
    // The one instance, added to Runtime::Get() on the first call.
    static InputSystem& Get();

    void OnPhase(FramePhase phase) override;
    // 0 while fed events wait to be published, else infinity.
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    InputSystem() = default;
};

}  // namespace engine
