/*
 * Enforces the one-on rule over a list of Refs kept in registration order, and that order decides
 * which toggle wins. NotifyToggleOn turns the others off when one goes on, while EnsureValidState
 * repairs the whole list when the group is enabled or starts. Loops that change toggles walk a
 * snapshot of raw pointers and check IsAlive() before each change, because a callback may destroy
 * a toggle or edit the list.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (!toggle) return;
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
        Debug::LogWarning("ToggleGroup: '" + toggle->name() + "' is not in group '" + name() + "'");
        return;
    }
    const auto toggles = Toggles();  // a copy: callbacks may change the group
    for (Toggle* other : toggles) {
        if (other == toggle || !other->IsAlive()) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    // Dead entries go first, then the search keeps each toggle in the list once. Registering a
    // member again leaves it at its old position.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Toggles();
    // With A, B and C all off, A is switched on. With B and C on, this step is skipped, B stays on
    // and C goes off without notifying. The active list is read after this step so that it sees
    // the result.
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
    }
    const auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first && t->IsAlive()) t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    // While the loop runs the group reports that having none on is allowed; the earlier value goes
    // back at the end.
    allowSwitchOff_ = true;
    Ref<ToggleGroup> self(this);
    for (Toggle* t : Toggles()) {
        if (!t->IsAlive()) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        // A callback may have destroyed the group itself, and then the member below must not be
        // written.
        if (!self) return;
    }
    allowSwitchOff_ = allowed;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t) out.push_back(t.Get());
    return out;
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine
