#include "catalog/ContainerCustomData.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "catalog/CustomDataText.h"
#include "platform/store/JsonText.h"

namespace QX {

namespace {

using OrderedJson = nlohmann::ordered_json;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A value for messages: `string "3"`, `number 2.5`, `an object`.
std::string Describe(const OrderedJson& value) {
    if (value.is_string()) return "string " + value.dump();
    if (value.is_number()) return "number " + value.dump();
    if (value.is_boolean()) return value.dump();
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    return "null";
}

// A whole number within 32 bits (3 and 3.0 alike); nothing for anything else.
std::optional<std::int32_t> AsInt32(const OrderedJson& value) {
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kHigh)) return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kLow && number <= kHigh) return static_cast<std::int32_t>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (number >= kLow && number <= kHigh && number == static_cast<double>(static_cast<std::int64_t>(number)))
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// Reads the members of one object by name, ignoring letter case; keeps the first error only. The
// document's own order is kept (the subcategory list depends on it), so this walks an ordered parse.
class Members {
public:
    explicit Members(const OrderedJson& object) : object_(object) {}

    // The member's value: the exact name first, else the first member equal to it ignoring ASCII case;
    // nullptr when missing or null.
    const OrderedJson* Find(std::string_view name) const {
        const OrderedJson* found = nullptr;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (it.key() == name) {
                found = &*it;
                break;
            }
            if (!found && EqualsIgnoringCase(it.key(), name)) found = &*it;
        }
        return found && !found->is_null() ? found : nullptr;
    }

    void Read(std::string_view name, std::int32_t& field) {
        const OrderedJson* value = Find(name);
        if (!value || Failed()) return;
        if (auto whole = AsInt32(*value)) {
            field = *whole;
            return;
        }
        Fail(name, "expected a 32-bit integer, got " + Describe(*value));
    }

    void Read(std::string_view name, std::string& field) {
        const OrderedJson* value = Find(name);
        if (!value || Failed()) return;
        if (!value->is_string()) return Fail(name, "expected a string, got " + Describe(*value));
        field = value->get<std::string>();
    }

    void Read(std::string_view name, bool& field) {
        const OrderedJson* value = Find(name);
        if (!value || Failed()) return;
        if (!value->is_boolean()) return Fail(name, "expected true or false, got " + Describe(*value));
        field = value->get<bool>();
    }

    // An object of arrays of strings, in document order.
    void Read(std::string_view name, std::optional<ContainerCustomData::NamedLists<std::string>>& field) {
        const OrderedJson* value = Find(name);
        if (!value || Failed()) return;
        if (!value->is_object()) return Fail(name, "expected an object of id lists, got " + Describe(*value));
        ContainerCustomData::NamedLists<std::string> lists;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const std::string place = fmt::format("{}[\"{}\"]", name, it.key());
            if (!it->is_array()) return Fail(place, "expected an array of ids, got " + Describe(*it));
            std::vector<std::string> ids;
            for (const OrderedJson& id : *it) {
                if (!id.is_string()) return Fail(place, "expected an array of ids, got an entry " + Describe(id));
                ids.push_back(id.get<std::string>());
            }
            // The parse already merged repeated names, so each is new here: appended as it is, rather than
            // looked up by a walk over the lists so far (a text may name a great many).
            static_cast<ContainerCustomData::NamedLists<std::string>::Container&>(lists).emplace_back(it.key(),
                                                                                                      std::move(ids));
        }
        field = std::move(lists);
    }

    bool Failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void Fail(std::string_view place, const std::string& message) {
        if (!Failed()) error_ = fmt::format("{}: {}", place, message);
    }

    const OrderedJson& object_;
    std::string error_;
};

}  // namespace

engine::Result<ContainerCustomData> ContainerCustomData::Read(std::string_view text, std::string_view owner) {
    ContainerCustomData data;
    if (CustomDataText::IsBlank(text)) return data;
    constexpr std::string_view kType = "QX::ContainerCustomData";
    // The store's parser names the place of a syntax error; the ordered parse keeps the members' order.
    engine::Result<OrderedJson> parsed = engine::JsonText::ParseOrdered(text);
    if (!parsed) {
        CustomDataText::LogUnreadable(kType, owner, parsed.error());
        return engine::Error(parsed.error());
    }
    const OrderedJson& json = *parsed;
    if (!json.is_object()) {
        const std::string error = "expected an object, got " + Describe(json);
        CustomDataText::LogUnreadable(kType, owner, error);
        return engine::Error(error);
    }
    Members members(json);
    members.Read("orderPriority", data.orderPriority);
    members.Read("iconVersion", data.iconVersion);
    members.Read("iconName", data.iconName);
    members.Read("iconURL", data.iconURL);
    members.Read("sidebarPriority", data.sidebarPriority);
    members.Read("showOnHome", data.showOnHome);
    members.Read("showOnCategorySelect", data.showOnCategorySelect);
    members.Read("showInSidebar", data.showInSidebar);
    members.Read("homeScreenItemsCount", data.homeScreenItemsCount);
    members.Read("expandedItemIndex", data.expandedItemIndex);
    members.Read("backgroundColor", data.backgroundColor);
    members.Read("titleColor", data.titleColor);
    members.Read("Subcategorylist", data.Subcategorylist);
    members.Read("jsonURL", data.jsonURL);
    // SubcategoryDictionary is run-time only: a member of that name is ignored.
    if (members.Failed()) {
        CustomDataText::LogUnreadable(kType, owner, members.error());
        return engine::Error(members.error());
    }
    return data;
}

void ContainerCustomData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("orderPriority", orderPriority);
    visitor.Field("iconVersion", iconVersion);
    visitor.Field("iconName", iconName);
    visitor.Field("iconURL", iconURL);
    visitor.Field("sidebarPriority", sidebarPriority);
    visitor.Field("showOnHome", showOnHome);
    visitor.Field("showOnCategorySelect", showOnCategorySelect);
    visitor.Field("showInSidebar", showInSidebar);
    visitor.Field("homeScreenItemsCount", homeScreenItemsCount);
    visitor.Field("expandedItemIndex", expandedItemIndex);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("titleColor", titleColor);
    visitor.Field("jsonURL", jsonURL);
}

}  // namespace QX
