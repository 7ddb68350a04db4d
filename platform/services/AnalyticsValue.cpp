/*
 * Converts property values and maps to JSON by visiting whichever alternative the variant holds.
 */
#include "platform/services/AnalyticsValue.h"

#include <cmath>

namespace engine {

nlohmann::json AnalyticsValue::ToJson() const {
    return std::visit(
        [](const auto& value) -> nlohmann::json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, double>) {
                // JSON has no NaN or infinity; null keeps the property's name in the record. Only
                // doubles need the test.
                if (!std::isfinite(value)) return nullptr;
                return value;
            } else {
                return value;
            }
        },
        value_);
}

nlohmann::json AnalyticsPropertiesToJson(const AnalyticsProperties& properties) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : properties) object[name] = value.ToJson();
    return object;
}

}  // namespace engine
