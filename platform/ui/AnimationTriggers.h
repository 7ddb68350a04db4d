#pragma once
// AnimationTriggers: the trigger names a Selectable's Animation transition sets, per state (a plain record).
// They go to the first component on the Selectable's object that has a "SetTrigger" method registered
// (the Animator), with the other states' triggers reset through "ResetTrigger" when it has one.
#include <string>

#include "platform/engine/RefField.h"

namespace engine {

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";

    bool operator==(const AnimationTriggers&) const = default;

    void Fields(FieldVisitor& visitor) {
        visitor.Field("normalTrigger", normalTrigger);
        visitor.Field("highlightedTrigger", highlightedTrigger);
        visitor.Field("pressedTrigger", pressedTrigger);
        visitor.Field("selectedTrigger", selectedTrigger);
        visitor.Field("disabledTrigger", disabledTrigger);
    }
};

}  // namespace engine
