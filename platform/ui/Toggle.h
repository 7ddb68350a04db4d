#pragma once
// Toggle: an on/off Selectable. A click or submit flips isOn; `graphic` (the check mark) is shown while on.
//
// What a caller must know:
// - SetIsOn raises onValueChanged(isOn) when the value changes; SetIsOnWithoutNotify changes it silently.
// - In a ToggleGroup (while both are active) at most one toggle is on: turning one on turns the others off
//   (each raising its own onValueChanged); turning the only one off is refused unless the group allows
//   switching off.
// - toggleTransition Fade cross-fades the graphic's alpha over 0.1 s (unscaled); None switches at once.
//   Enabling shows the current value at once.
// - A toggle registers with its group while it is active and enabled.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

enum class ToggleTransition { None, Fade };
template <>
struct EnumNames<ToggleTransition> {
    static constexpr std::string_view names[] = {"None", "Fade"};
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

    CallListOf<bool> onValueChanged{this};

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    // Leaves the current group's list, optionally switches the field, joins the group's list when active.
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace engine
