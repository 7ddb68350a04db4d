#pragma once
// Button: a Selectable that raises onClick when clicked (left button or a finger pressed and released over
// it without dragging) or submitted (Return while selected), while it is active and interactable.
// A submit flashes the Pressed state for the fade duration.
#include <memory>

#include "platform/engine/CallList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Coroutine;
class Routine;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;

    CallList onClick{this};

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

private:
    void Press();
    Routine FinishSubmit(float seconds);

    std::shared_ptr<Coroutine> submitFlash_;
};

}  // namespace engine
