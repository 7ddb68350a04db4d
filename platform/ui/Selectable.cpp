/*
 * Derives one visual state from pointer, selection and interactable conditions and shows it as a
 * tint, a sprite or an animator trigger. Event handlers just record a flag and call
 * EvaluateAndTransitionToSelectionState, which works out the state afresh and passes it to
 * DoStateTransition. The state itself is never stored, so a new condition belongs in
 * currentSelectionState. Event-driven changes use the fade, while enabling and the setters for the
 * look apply instantly. The EventSystem owns the selection; hasSelection_ is a local copy kept by
 * OnSelect and OnDeselect and refreshed in OnEnable.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    // Stored before the selection is given up, so a transition triggered by that already resolves
    // to Disabled.
    interactable_ = value;
    if (!value && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    // An inactive selectable only stores the new setting; OnEnable applies the look later.
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

// Null for an unset target or another kind of Graphic, in which case SpriteSwap shows nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& triggers) {
    animationTriggers_ = triggers;
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(gameObject()); }

// The order of the tests is the priority. A control that is held, selected and hovered shows
// Pressed; after release it shows Selected, and Highlighted only once the selection has moved
// elsewhere.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActive() && IsInteractable() && isPointerDown_; }

// Not the same as the Highlighted state: this ignores the selection, so a selected control under
// the pointer returns true while currentSelectionState() gives Selected.
bool Selectable::IsHighlighted() const { return IsActive() && IsInteractable() && isPointerInside_ && !isPointerDown_; }

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // While the EventSystem is in the middle of changing the selection, the request is dropped,
    // not queued.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Selecting runs other objects' handlers, which may destroy this one. The Ref detects that,
    // and no member may be touched before it is checked.
    Ref<Selectable> self(this);
    if (IsInteractable())
        if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject(), eventData);
    if (!self) return;
    // Recorded even when not interactable: if interaction is allowed again while the button is
    // still held, the next evaluation gives Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic that was assigned explicitly wins over the one on this object.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EventSystem* system = EventSystem::current();
    // OnDisable cleared the flag, and the selection may have changed meanwhile, so it is read
    // again from the EventSystem.
    hasSelection_ = system && system->currentSelectedGameObject() == gameObject();
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

// IsInteractable depends on the groups above, so the state can change here without a flag of this
// object changing.
void Selectable::OnCanvasGroupChanged() {
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::OnTransformParentChanged() {
    // The CanvasGroups above may be others now.
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

// Applies the neutral look itself because DoStateTransition returns early on an object that is
// inactive in the hierarchy. ColorTint goes to plain white, not to colors_.normalColor, which
// leaves the graphic untinted.
void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    Graphic* graphic = targetGraphic_.Get();
    switch (transition_) {
        case Transition::ColorTint:
            if (graphic) graphic->CrossFadeColor(Color::White(), 0.0f, true, true);
            break;
        case Transition::SpriteSwap:
            if (Image* target = image()) target->SetOverrideSprite(nullptr);
            break;
        case Transition::Animation: SetTrigger(animationTriggers_.normalTrigger); break;
        case Transition::None: break;
    }
}

// Works in two steps: the first switch picks tint, sprite and trigger for the state, the second
// applies the one that the transition mode uses. A new state needs a case in the first switch, a
// new mode one in the second and in InstantClearState.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    Color tint = colors_.normalColor;
    // Null removes the override, so Normal, or a state with no sprite assigned, falls back to the
    // image's own sprite.
    Sprite* sprite = nullptr;
    const std::string* trigger = &animationTriggers_.normalTrigger;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite.Get();
            trigger = &animationTriggers_.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite.Get();
            trigger = &animationTriggers_.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite.Get();
            trigger = &animationTriggers_.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite.Get();
            trigger = &animationTriggers_.disabledTrigger;
            break;
    }
    switch (transition_) {
        case Transition::ColorTint:
            if (Graphic* graphic = targetGraphic_.Get())
                graphic->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                                        true);
            break;
        case Transition::SpriteSwap:
            if (Image* target = image()) target->SetOverrideSprite(sprite);
            break;
        case Transition::Animation: SetTrigger(*trigger); break;
        case Transition::None: break;
    }
}

// Finds the animator by the methods a component has registered, not by its type, so this code
// needs no animator header. An empty name leaves the animator alone, including triggers set
// earlier.
void Selectable::SetTrigger(const std::string& trigger) {
    if (trigger.empty()) return;
    for (Component* component : gameObject()->Components()) {
        if (!MethodRegistry::Has(component, "SetTrigger")) continue;
        if (MethodRegistry::Has(component, "ResetTrigger")) {
            // Clears the other states' triggers first, so one left pending by a quick change, such
            // as Highlighted then Pressed, cannot fire later. States may share a trigger name,
            // hence the comparison by text: the trigger about to be set is not reset.
            for (const std::string* other : {&animationTriggers_.normalTrigger, &animationTriggers_.highlightedTrigger,
                                             &animationTriggers_.pressedTrigger, &animationTriggers_.selectedTrigger,
                                             &animationTriggers_.disabledTrigger})
                if (*other != trigger && !other->empty()) (void)MethodRegistry::Call(component, "ResetTrigger", *other);
        }
        (void)MethodRegistry::Call(component, "SetTrigger", trigger);
        // Only the first component that accepts SetTrigger is driven.
        return;
    }
}

// Pointer and selection flags are left out because they describe the running session. Values are
// read straight into the members, so no transition starts here.
void Selectable::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("interactable", interactable_);
    visitor.Field("targetGraphic", targetGraphic_);
    visitor.Field("transition", transition_);
    visitor.Field("colors", colors_);
    visitor.Field("spriteState", spriteState_);
    visitor.Field("animationTriggers", animationTriggers_);
}

}  // namespace engine
