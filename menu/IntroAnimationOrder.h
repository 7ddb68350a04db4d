#pragma once
// IntroAnimationOrder: the remote order of the characters the intro shows behind the door (remote
// configuration "intro_animations_priority"), e.g. {"Objects":[{"type":"Monkey","priority":1}]}.
// - type: the character key (see Intro_UI_ControllerScript::SelectAnimation); priority: lower first,
//   -1 means "never shown".
// - Parse reads the members by name; a missing member keeps its default ("" / 0, no Objects: an empty
//   list) and extra members are ignored. A text that is not JSON, or a member of the wrong type, is an
//   error value (the caller logs it and shows no character). Pure; never throws.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

struct IntroAnimationObject {
    std::string type;
    int priority = 0;
};

struct IntroAnimationOrder {
    std::vector<IntroAnimationObject> Objects;

    static engine::Result<IntroAnimationOrder> Parse(std::string_view text);
    // Stable sort by priority, lowest first: equal priorities keep their remote order.
    void SortByPriority();
};
