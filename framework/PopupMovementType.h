#pragma once
// How a popup's parts move: what they do when hiding ends, and where they come from or go to.
#include <string_view>

#include "platform/engine/RefField.h"

// kDestroy: the popup's object is destroyed once hidden; kHide: it is only deactivated and can be shown
// again.
enum class HideBehaviour { kDestroy = 0, kHide = 1 };

// kTopToBottom: enters from above, leaves downwards; kBottomToTop: enters from below, leaves upwards.
enum class PopupMovementType { kTopToBottom = 0, kBottomToTop = 1 };

template <>
struct engine::EnumNames<HideBehaviour> {
    static constexpr std::string_view names[] = {"kDestroy", "kHide"};
};
template <>
struct engine::EnumNames<PopupMovementType> {
    static constexpr std::string_view names[] = {"kTopToBottom", "kBottomToTop"};
};
