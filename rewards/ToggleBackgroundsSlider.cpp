/*
 * Slides the backgrounds panel along local x and closes it when the player presses on the room or
 * a toy. isExpended is the state everything follows: ExpandScroll flips it and starts the tween to
 * the matching end, ResetScroll goes through ExpandScroll only when the panel is open, and Update
 * checks the pointer only while it is open.
 */
#include "rewards/ToggleBackgroundsSlider.h"

#include <vector>

#include "platform/input/Input.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "rewards/DenInteractiveVOsManager.h"

ToggleBackgroundsSlider::ToggleBackgroundsSlider() { UpdateOnlyOnInput(); }

void ToggleBackgroundsSlider::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("slider", slider);
    visitor.Field("scroll", scroll);
    visitor.Field("toggleButton", toggleButton);
    visitor.Field("contractedValue", contractedValue);
    visitor.Field("expandedValue", expandedValue);
}

void ToggleBackgroundsSlider::Awake() {
    if (engine::Button* button = toggleButton.Get()) {
        engine::Ref<ToggleBackgroundsSlider> self(this);
        button->onClick.AddListener([self] {
            if (ToggleBackgroundsSlider* alive = self.Get()) alive->ExpandScroll();
        });
    }
}

// Toggles in both directions, so a close through ResetScroll plays the bar sound too.
void ToggleBackgroundsSlider::ExpandScroll() {
    DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::HideUnhideBarSound);
    isExpended = !isExpended;
    if (engine::GameObject* panel = slider.Get())
        engine::DOLocalMoveX(panel->transform(), isExpended ? expandedValue : contractedValue, 0.3f)
            ->SetEase(engine::Ease::Linear);
}

void ToggleBackgroundsSlider::ResetScroll() {
    if (isExpended) ExpandScroll();
}

void ToggleBackgroundsSlider::Update() {
    if (!isExpended) return;
    engine::Vector2 pointer;
    bool held = false;
    // Fingers already lifted do not count; with several down, the last in the list gives the
    // position. The mouse is read only when no touch is held.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
            held = true;
            pointer = touch.position;
        }
    if (!held && engine::Input::GetMouseButton(0)) {
        held = true;
        pointer = engine::Input::mousePosition();
    }
    engine::EventSystem* events = engine::EventSystem::current();
    if (!held || !events) return;
    engine::PointerEventData data;
    data.position = pointer;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    // Every hit under the pointer is examined, not just the first, so a tagged object beneath
    // another one also closes the panel.
    for (const engine::RaycastResult& hit : hits) {
        const engine::GameObject* object = hit.gameObject.Get();
        if (object && (object->CompareTag("ToyPlacement") || object->CompareTag("Toy"))) {
            ResetScroll();
            return;
        }
    }
}
