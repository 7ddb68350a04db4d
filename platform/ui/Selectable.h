#pragma once
// Selectable: the base of the UI controls (Button, Toggle, Slider, Scrollbar, InputField): interactable
// state, selection, and the visual transition between normal, highlighted, pressed, selected and disabled.
//
// What a caller must know:
// - IsInteractable() is interactable() and every enabled CanvasGroup above (ignoreParentGroups honoured)
//   allowing interaction. A non-interactable selectable shows Disabled and its subclasses ignore input.
// - State: Disabled when not interactable, else Pressed while the left button or a finger is down on it,
//   else Selected while it is the EventSystem's selection, else Highlighted while the pointer is inside,
//   else Normal.
// - A press selects it (EventSystem::SetSelectedGameObject) when interactable.
// - Transitions: ColorTint cross-fades targetGraphic's renderer colour (never its `color`) to the state's
//   colour × colorMultiplier over fadeDuration (unscaled); SpriteSwap sets targetGraphic's override sprite
//   (an Image); Animation sets the state's trigger on the object's animator (see AnimationTriggers).
//   Enabling applies the current state at once; disabling resets it to Normal at once.
// - targetGraphic left unset takes the Graphic on the same object when the selectable wakes.
// - Setters apply the new look at once.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/AnimationTriggers.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/SpriteState.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;

enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };
template <>
struct EnumNames<SelectableTransition> {
    static constexpr std::string_view names[] = {"None", "ColorTint", "SpriteSwap", "Animation"};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
template <>
struct EnumNames<SelectionState> {
    static constexpr std::string_view names[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    using Transition = SelectableTransition;

    Selectable() = default;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // targetGraphic as an Image (nullptr otherwise).
    Image* image() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    const AnimationTriggers& animationTriggers() const { return animationTriggers_; }
    void SetAnimationTriggers(const AnimationTriggers& triggers);

    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the EventSystem's selection.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;

    // Shows `state`; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    // Forgets pointer and selection state and shows Normal at once.
    void InstantClearState();
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

private:
    void SetTrigger(const std::string& trigger);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers animationTriggers_;

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
