#pragma once
// PointerState: what a pointer did at a zone, as passed to the zone's effects (ITriggerEffect).
#include <string_view>

#include "platform/engine/RefField.h"

enum class PointerState { Down = 0, Up = 1, Enter = 2, Exit = 3, BeginDrag = 4, EndDrag = 5 };

template <>
struct engine::EnumNames<PointerState> {
    static constexpr std::string_view names[] = {"Down", "Up", "Enter", "Exit", "BeginDrag", "EndDrag"};
};
