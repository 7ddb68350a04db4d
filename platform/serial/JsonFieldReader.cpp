/*
 * Adds to JsonFieldReaderBase what is particular to documents: strict rules, error texts that name
 * the owner, colours written as text, and references. Problems met while visiting are kept through
 * Fail, and only Finish turns them into a Status. So the fields must be visited first and Finish
 * called last.
 */
#include "platform/serial/JsonFieldReader.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/serial/Resources.h"
#include "platform/serial/TypeNames.h"

namespace engine {

using nlohmann::json;

namespace {

// Strict: null is a value (it clears a reference; anything else rejects it) and every key must be asked for.
constexpr JsonFieldReaderBase::Rules kDocumentRules{
    .nullIsAbsent = false,
    .rememberUnknownKeys = true,
    .listShape = "a list",
    .mapShape = "an object (a map)",
    .colorShape = "a colour (\"#RRGGBBAA\" or [r, g, b, a])",
};

}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, std::string owner, const IdTable* ids,
                                 std::initializer_list<std::string_view> handledKeys)
    : JsonFieldReaderBase(fields, kDocumentRules), owner_(std::move(owner)), ids_(ids) {
    if (!fields.is_object()) {
        Fail("expected an object, got " + Describe(fields));
        return;
    }
    // Counts the caller's own keys as asked for, so Finish doesn't report them as unknown.
    for (std::string_view key : handledKeys) MarkUsed(key);
}

Status JsonFieldReader::Finish() {
    // The outermost object can be checked only now, when every field has had its chance to ask for
    // its key. The guard covers input that was not an object.
    if (!frames().empty() && frames().front().node->is_object()) CheckUnknown(frames().front());
    // A recorded error wins over an unknown key.
    if (Failed()) return Error(error());
    if (!unknownKey().empty()) return Error(fmt::format("unknown field '{}' on '{}'", unknownKey(), owner_));
    return Ok();
}

std::string JsonFieldReader::Locate(const std::string& path, const std::string& message) const {
    // An empty path means the problem is the whole object, so only the owner is named.
    if (path.empty()) return fmt::format("'{}': {}", owner_, message);
    return fmt::format("field '{}' on '{}': {}", path, owner_, message);
}

std::string JsonFieldReader::UnknownEnumName(const std::string& text, std::span<const std::string_view> names,
                                             const json& value) const {
    // Without names there is nothing to list, so the message asks for a number.
    if (names.empty()) return "expected a number for this enum, got " + Describe(value);
    std::string expected;
    for (std::string_view n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
    return fmt::format("unknown value '{}' (expected one of {})", text, expected);
}

bool JsonFieldReader::ParseColor(const json& value, Color& out) const {
    // Strings are parsed here; other shapes, such as arrays, go to the base class.
    if (value.is_string()) return ColorUtility::TryParseHtmlString(value.get_ref<const std::string&>(), out);
    return JsonFieldReaderBase::ParseColor(value, out);
}

void JsonFieldReader::RefField(std::string_view name, RefAccess& ref) {
    const json* v = Next(name);
    // Without a value to read, the reference keeps its present target.
    if (!v) return;
    if (v->is_null()) {
        ref.Clear();
        return;
    }
    if (!v->is_string()) return Fail("expected a reference (\"#id\", \"@path\" or null), got " + Describe(*v));
    const std::string& text = v->get_ref<const std::string&>();
    Object* target = nullptr;
    // The size test sends a bare "#" or "@" to the last branch as a wrong shape.
    if (text.size() > 1 && text[0] == '#') {
        std::int64_t id = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
        // Both tests are needed: "#12x" parses as 12 but stops before the x, while a number too
        // large for 64 bits sets ec.
        if (ec != std::errc() || end != text.data() + text.size()) return Fail("malformed reference '" + text + "'");
        // With no id table the target stays null and is reported as not found.
        if (ids_) {
            auto it = ids_->find(id);
            if (it != ids_->end()) target = it->second;
        }
        if (!target) return Fail("reference '" + text + "' not found");
    } else if (text.size() > 1 && text[0] == '@') {
        target = Resources::LoadObject(std::string_view(text).substr(1));
        if (!target) return Fail("reference '" + text + "' not found");
    } else {
        return Fail("expected a reference (\"#id\", \"@path\" or null), got " + Describe(*v));
    }
    // The object exists but the field may refuse its type; the message then names both what was
    // found and what was expected.
    if (!ref.Set(target))
        Fail(fmt::format("reference '{}' is {}, which is not a '{}'", text, serial::DescribeObject(target),
                         serial::ReadableTypeName(ref.TargetType())));
}

}  // namespace engine
