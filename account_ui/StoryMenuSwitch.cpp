/*
 * Drives a switch in two halves that share one flag: SetState tells the state machine, and the
 * knob is then moved along x. Move and Place differ only in that second half, a tween against a
 * direct write. A missing machine ends the call, while a missing knob still leaves the state
 * changed.
 */
#include "account_ui/StoryMenuSwitch.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace {
// The machine enters its start state each time it is enabled, so that state follows the switch too.
void SetState(engine::StateMachine* fsm, bool on) {
    fsm->startState = std::string(on ? StoryMenuSwitch::kOn : StoryMenuSwitch::kOff);
    fsm->SendEvent(on ? StoryMenuSwitch::kOn : StoryMenuSwitch::kOff);
}
}  // namespace

engine::RectTransform* StoryMenuSwitch::KnobOf(const engine::StateMachine* fsm) {
    if (!fsm) return nullptr;
    engine::Transform* knob = fsm->gameObject()->transform()->Find("Knob");
    return knob ? knob->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void StoryMenuSwitch::Move(engine::StateMachine* fsm, bool on) {
    if (!fsm) return;
    SetState(fsm, on);
    if (engine::RectTransform* knob = KnobOf(fsm)) {
        // A tween left from an earlier press would go on writing x and pull the knob away from the
        // new target, so it is ended first.
        engine::Tweens::Kill(knob);
        engine::DOAnchorPosX(knob, on ? kOnX : 0.0f, kSeconds)->SetEase(engine::Ease::OutQuad);
    }
}

void StoryMenuSwitch::Place(engine::StateMachine* fsm, bool on) {
    if (!fsm) return;
    SetState(fsm, on);
    if (engine::RectTransform* knob = KnobOf(fsm)) {
        engine::Tweens::Kill(knob);
        // Starts from the current position so that y is kept and only x changes.
        engine::Vector2 position = knob->anchoredPosition();
        position.x = on ? kOnX : 0.0f;
        knob->SetAnchoredPosition(position);
    }
}
