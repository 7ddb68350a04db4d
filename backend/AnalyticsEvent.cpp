#include "backend/AnalyticsEvent.h"

#include <cstdlib>

#include <fmt/format.h>

namespace {

// A float widened as it reads (0.1f becomes 0.1, not 0.10000000149011612), so the service shows the
// number the app had.
double WidenFloat(float number) {
    const std::string text = fmt::format("{}", number);
    char* end = nullptr;
    const double widened = std::strtod(text.c_str(), &end);
    return (end && *end == '\0') ? widened : static_cast<double>(number);
}

}  // namespace

AnalyticsEvent::Parameter::ValueType AnalyticsEvent::Parameter::TypeOf(const std::any& value) {
    if (!value.has_value()) return ValueType::Null;
    const std::type_info& type = value.type();
    if (type == typeid(std::int32_t)) return ValueType::Int;
    if (type == typeid(float)) return ValueType::Float;
    if (type == typeid(double)) return ValueType::Double;
    if (type == typeid(std::int64_t)) return ValueType::Long;
    if (type == typeid(bool)) return ValueType::Bool;
    // Texts, and every other type: those are sent as an empty text.
    return ValueType::String;
}

std::string AnalyticsEvent::Parameter::GetValueAsString() const {
    switch (valueType) {
        case ValueType::String:
            if (const auto* text = std::any_cast<std::string>(&Value)) return *text;
            return otherText_;
        case ValueType::Int: return std::to_string(GetValue<std::int32_t>());
        case ValueType::Float: return fmt::format("{}", GetValue<float>());
        case ValueType::Double: return fmt::format("{}", GetValue<double>());
        case ValueType::Long: return std::to_string(GetValue<std::int64_t>());
        case ValueType::Bool: return GetValue<bool>() ? "True" : "False";
        case ValueType::Null: return "null";
    }
    return {};
}

void AnalyticsEvent::Parameter::ToMixPanel(engine::AnalyticsProperties& properties) const {
    engine::AnalyticsValue converted;
    switch (valueType) {
        case ValueType::String: {
            // Only a real text goes out; a value of another type is sent as an empty text.
            const auto* text = std::any_cast<std::string>(&Value);
            converted = text ? *text : std::string();
            break;
        }
        case ValueType::Int: converted = GetValue<std::int32_t>(); break;
        case ValueType::Float: converted = WidenFloat(GetValue<float>()); break;
        case ValueType::Double: converted = GetValue<double>(); break;
        case ValueType::Long: converted = GetValue<std::int64_t>(); break;
        case ValueType::Bool: converted = GetValue<bool>(); break;
        case ValueType::Null: converted = "null"; break;
    }
    properties[Key] = std::move(converted);
}
