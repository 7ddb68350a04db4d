#include "platform/input/InputSystem.h"

#include <limits>

#include "platform/input/Input.h"

namespace engine {

InputSystem& InputSystem::Get() {
    // Never destroyed: the runtime keeps a pointer to it until the process ends.
    static InputSystem* system = [] {
        auto* s = new InputSystem();
        Runtime::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

void InputSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) Input::EnsureFrame();
}

double InputSystem::SecondsUntilDue() const {
    return Input::HasQueuedEvents() ? 0.0 : std::numeric_limits<double>::infinity();
}

void InputSystem::Reset() { Input::ResetForTests(); }

}  // namespace engine
