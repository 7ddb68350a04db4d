#pragma once
// QXButton: the base of the app's clickable components. It needs an engine::Button on the same object
// (without one it logs an error at its first frame and does nothing: a scene fault).
// - From its first frame on, every click of that button calls OnButtonPressed().
// - When it is destroyed it empties that button's onClick: every listener added in code (its own and other
//   code's alike) and every call wired in the scene document go with it, so the button left behind does
//   nothing when clicked.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class QXButton : public engine::ScriptBehaviour {
public:
    virtual void OnButtonPressed() = 0;

protected:
    QXButton() = default;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button_;
};
