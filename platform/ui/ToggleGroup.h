#pragma once
// ToggleGroup: keeps at most one of its toggles on. Toggles join by pointing their `group` at it.
//
// What a caller must know:
// - With allowSwitchOff false the group also keeps one on: when it becomes active with none on, the first
//   registered toggle is switched on; with several on, all but the first are switched off.
// - NotifyToggleOn(t) switches every other toggle off (raising their onValueChanged when sendCallback).
// - ActiveToggles lists the toggles that are on, in registration order.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup() = default;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Every registered toggle, on or off.
    std::vector<Toggle*> Toggles() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
