#pragma once
// SubsceneButtonData: which step buttons one subscene hides when it is entered, and whether only on its
// first entry in the content scene's life.
#include <string_view>

#include "platform/engine/RefField.h"

enum class ButtonType { _____ = 0, Forward = 1, Backward = 2, Both = 3 };

template <>
struct engine::EnumNames<ButtonType> {
    static constexpr std::string_view names[] = {"_____", "Forward", "Backward", "Both"};
};

struct SubsceneButtonData {
    ButtonType type = ButtonType::_____;
    bool oneTimeDisable = false;

    SubsceneButtonData() = default;
    explicit SubsceneButtonData(bool oneTime) : oneTimeDisable(oneTime) {}

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("type", type);
        visitor.Field("oneTimeDisable", oneTimeDisable);
    }
};
