/*
 * Turns the JSON text of reward rules into rule objects and, on request, their type texts into
 * enum values. ListFromJson parses the text and passes each entry to FromJsonValue, which fills a
 * fresh rule through Read; the first error travels up as the result, so a partial list is never
 * returned. Type texts are stored as read and interpreted only by TargetType and RewardType, so an
 * unknown one does not fail the loading.
 */
#include "rewards/MyDenUnlockingMechanism.h"

#include <charconv>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// A value name (exact) or the decimal number of a value; 0 for anything else.
template <class E>
E ParseValue(std::string_view text) {
    // A name's index is taken as the enum's number, so the table must follow the enum's order from
    // 0 without gaps.
    constexpr auto& names = engine::EnumNames<E>::names;
    constexpr int count = static_cast<int>(std::size(names));
    for (int i = 0; i < count; ++i)
        if (names[i] == text) return static_cast<E>(i);
    int number = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, number);
    // The whole text must be one number inside the table: with three names, "2" gives value 2,
    // while "3", "-1", "2x" and " 2" all fall through to 0.
    if (!text.empty() && error == std::errc() && rest == end && number >= 0 && number < count)
        return static_cast<E>(number);
    return static_cast<E>(0);
}

template <class T>
engine::Status Read(const nlohmann::json& object, const char* key, T& into) {
    auto found = object.find(key);
    if (found == object.end()) return {};
    try {
        // A key that holds null is found, unlike an absent one, and its conversion throws as for a
        // wrong type. Numbers convert among themselves: 2.7 read into an integer field becomes 2
        // without an error.
        into = found->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return engine::Error(fmt::format("the rule's \"{}\" has the wrong type", key));
    }
    return {};
}

}  // namespace

UnlockTargetType MyDenUnlockingMechanism::TargetType() const { return ParseValue<UnlockTargetType>(targetType); }

DenRewardType MyDenUnlockingMechanism::RewardType() const { return ParseValue<DenRewardType>(rewardType); }

// A size that was never set comes back as -1, so callers must test for it before using the pair.
std::pair<float, float> MyDenUnlockingMechanism::GetScrollIconSize() const {
    return {static_cast<float>(scrollSizeX), static_cast<float>(scrollSizeY)};
}

std::pair<float, float> MyDenUnlockingMechanism::GetTrainPlacementSize() const {
    return {static_cast<float>(trainPlacementSizeX), static_cast<float>(trainPlacementSizeY)};
}

engine::Result<MyDenUnlockingMechanism> MyDenUnlockingMechanism::FromJsonValue(const nlohmann::json& object) {
    if (!object.is_object()) return engine::Error("a rule is not a JSON object");
    MyDenUnlockingMechanism rule;
    // The braced list runs every read, in the order written, before the loop body starts; with
    // several bad fields, the one listed first is reported.
    for (engine::Status read : {
             Read(object, "targetType", rule.targetType),
             Read(object, "targetCount", rule.targetCount),
             Read(object, "targetValue", rule.targetValue),
             Read(object, "rewardType", rule.rewardType),
             Read(object, "rewardId", rule.rewardId),
             Read(object, "description", rule.description),
             Read(object, "name", rule.name),
             Read(object, "bannerIconSizeX", rule.bannerIconSizeX),
             Read(object, "bannerIconSizeY", rule.bannerIconSizeY),
             Read(object, "preserveAspect", rule.preserveAspect),
             Read(object, "scrollSizeX", rule.scrollSizeX),
             Read(object, "scrollSizeY", rule.scrollSizeY),
             Read(object, "trainPlacementSizeX", rule.trainPlacementSizeX),
             Read(object, "trainPlacementSizeY", rule.trainPlacementSizeY),
         })
        if (!read) return engine::Error(read.error());
    return rule;
}

engine::Result<std::vector<MyDenUnlockingMechanism>> MyDenUnlockingMechanism::ListFromJson(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // The false passed to parse turns exceptions off, so malformed text arrives as a discarded
    // value. Testing that before is_array keeps the two errors distinct.
    if (document.is_discarded()) return engine::Error("the text is not JSON");
    if (!document.is_array()) return engine::Error("the text is not a JSON array of rules");
    std::vector<MyDenUnlockingMechanism> rules;
    for (const nlohmann::json& entry : document) {
        auto rule = FromJsonValue(entry);
        if (!rule) return engine::Error(rule.error());
        rules.push_back(std::move(*rule));
    }
    return rules;
}
