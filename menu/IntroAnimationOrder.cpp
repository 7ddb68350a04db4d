/*
 * Turns the remote JSON text into a list of characters and puts that list in showing order. Parse
 * checks the shape step by step and returns an error at the first wrong member, so one bad entry
 * rejects the whole text. Sorting is a separate call that the user of the list makes after a
 * successful Parse.
 */
#include "menu/IntroAnimationOrder.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

engine::Result<IntroAnimationOrder> IntroAnimationOrder::Parse(std::string_view text) {
    const engine::Result<nlohmann::json> parsed = engine::JsonText::Parse(text);
    if (!parsed) return engine::Error("intro order: not JSON: " + parsed.error());
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) return engine::Error("intro order: expected an object");
    IntroAnimationOrder order;
    const auto objects = root.find("Objects");
    // An absent or null list is a success with an empty order, unlike a list of the wrong type,
    // which is an error.
    if (objects == root.end() || objects->is_null()) return order;
    if (!objects->is_array()) return engine::Error("intro order: Objects is not a list");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const nlohmann::json& entry = (*objects)[i];
        if (!entry.is_object()) return engine::Error(fmt::format("intro order: Objects[{}] is not an object", i));
        IntroAnimationObject object;
        if (const auto type = entry.find("type"); type != entry.end() && !type->is_null()) {
            if (!type->is_string()) return engine::Error(fmt::format("intro order: Objects[{}].type is not a text", i));
            object.type = type->get<std::string>();
        }
        if (const auto priority = entry.find("priority"); priority != entry.end() && !priority->is_null()) {
            // The value is read as 64 bits and range-checked before it is narrowed: 2.5 fails the
            // integer test, and 3000000000 fails the upper bound instead of being cut down to a
            // wrong int.
            if (!priority->is_number_integer() || priority->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                priority->get<std::int64_t>() > std::numeric_limits<int>::max())
                return engine::Error(fmt::format("intro order: Objects[{}].priority is not a whole number", i));
            object.priority = static_cast<int>(priority->get<std::int64_t>());
        }
        order.Objects.push_back(std::move(object));
    }
    return order;
}

void IntroAnimationOrder::SortByPriority() {
    // Entries marked -1 move ahead of the positive ones: priorities 2, -1, 1 become -1, 1, 2.
    std::stable_sort(Objects.begin(), Objects.end(), [](const IntroAnimationObject& a, const IntroAnimationObject& b) {
        return a.priority < b.priority;
    });
}
