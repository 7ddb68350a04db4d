#pragma once
// MessageState: the outcome a page part reports to whoever listens (a puzzle, a messenger channel).
#include <string_view>

#include "platform/engine/RefField.h"

enum class MessageState { Complete = 0, Wrong = 1, OnStay = 2 };

template <>
struct engine::EnumNames<MessageState> {
    static constexpr std::string_view names[] = {"Complete", "Wrong", "OnStay"};
};
