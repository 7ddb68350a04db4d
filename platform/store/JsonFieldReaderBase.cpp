/*
 * Walks a JSON tree in step with the visited fields by keeping a stack of frames, one for each
 * open record, list or map. A Field call gets its value from Next, which looks in the innermost
 * frame and sets path_; the conversion then writes the field only when the value fits. Begin calls
 * push a frame through Open and End calls pop it, so an End must follow only a Begin that returned
 * true. An error does not stop the walk: later fields are still read, and the outcome is known
 * from Failed afterwards.
 */
#include "platform/store/JsonFieldReaderBase.h"
#include "platform/store/FloatArrayForms.h"
#include "platform/store/JsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

using nlohmann::json;

std::string JsonFieldReaderBase::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string text = value.get<std::string>();
            // Counts bytes: a text of 50 is shown as its first 40 followed by "...".
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "string \"" + text + "\"";
        }
        case json::value_t::array: return fmt::format("an array of {}", value.size());
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "number " + value.dump();
    }
}

bool JsonFieldReaderBase::AsInteger(const json& value, std::int64_t& out) { return JsonText::AsInteger(value, out); }

JsonFieldReaderBase::JsonFieldReaderBase(const json& fields, Rules rules) : rules_(rules) {
    // The root is a Record frame with an empty path, and no End call pops it, so frames_.back() is
    // valid throughout. A root that is not an object is no error here; Next finds nothing in it
    // and the fields keep their values.
    frames_.push_back(Frame{&fields, FrameKind::Record, {}, 0, {}});
}

void JsonFieldReaderBase::Fail(const std::string& message) {
    // A non-empty error_ is what marks failure, so Locate must return some text. The place
    // reported is the last one Next set, hence Fail has to come before the next look-up.
    if (!error_.empty()) return;
    error_ = Locate(path_, message);
}

void JsonFieldReaderBase::MarkUsed(std::string_view key) {
    // Works on the root frame whatever is open at the time. The key is added without a search for
    // duplicates, so mark it once and before it is visited: CheckUnknown relies on the number of
    // entries.
    Frame& top = frames_.front();
    if (!top.node->is_object()) return;
    if (auto it = top.node->find(key); it != top.node->end()) top.used.push_back(&*it);
}

void JsonFieldReaderBase::CheckUnknown(const Frame& frame) {
    if (!rules_.rememberUnknownKeys || !unknown_.empty()) return;
    if (frame.kind != FrameKind::Record || !frame.node->is_object()) return;
    // Entries are distinct children of this node, so as many entries as members means that every
    // key was asked for and the search can be skipped.
    if (frame.used.size() >= frame.node->size()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        // Compares addresses, not contents, so two keys holding equal values are still told apart.
        if (std::find(frame.used.begin(), frame.used.end(), &*it) != frame.used.end()) continue;
        // In the frame "rows[2]", a stray key "size" is remembered as "rows[2].size"; at the root
        // it is just "size".
        unknown_ = frame.path.empty() ? it.key() : frame.path + "." + it.key();
        return;
    }
}

const json* JsonFieldReaderBase::Next(std::string_view name) {
    Frame& frame = frames_.back();
    const json* found = nullptr;
    if (frame.kind == FrameKind::List) {
        // Elements go by position and the name is ignored. The index moves on even when the
        // element is null or missing, which keeps later elements in line.
        const std::size_t index = frame.next++;
        path_ = fmt::format("{}[{}]", frame.path, index);
        if (frame.node->is_array() && index < frame.node->size()) found = &(*frame.node)[index];
    } else {
        path_ = frame.path.empty() ? std::string(name) : fmt::format("{}.{}", frame.path, name);
        if (frame.node->is_object()) {
            auto it = frame.node->find(name);
            if (it != frame.node->end()) {
                found = &*it;
                // Recorded before the null test below, so a key whose value is null still counts
                // as known. The search keeps a field visited twice from being entered twice.
                if (rules_.rememberUnknownKeys && frame.kind == FrameKind::Record &&
                    std::find(frame.used.begin(), frame.used.end(), found) == frame.used.end())
                    frame.used.push_back(found);
            }
        }
    }
    if (found && rules_.nullIsAbsent && found->is_null()) return nullptr;
    return found;
}

void JsonFieldReaderBase::Field(std::string_view name, bool& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail("expected true or false, got " + Describe(*v));
    value = v->get<bool>();
}

void JsonFieldReaderBase::Field(std::string_view name, int& value) {
    const json* v = Next(name);
    if (!v) return;
    // Read at 64 bits first, so that 3000000000 is reported as out of range instead of being
    // wrapped into an int.
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail(fmt::format("integer {} is out of range", n));
    value = static_cast<int>(n);
}

void JsonFieldReaderBase::Field(std::string_view name, std::int64_t& value) {
    const json* v = Next(name);
    if (!v) return;
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    value = n;
}

void JsonFieldReaderBase::Field(std::string_view name, float& value) {
    const json* v = Next(name);
    if (!v) return;
    // Integers pass as well: 3 is read as 3.0f.
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<float>();
}

void JsonFieldReaderBase::Field(std::string_view name, double& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<double>();
}

void JsonFieldReaderBase::Field(std::string_view name, std::string& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_string()) return Fail("expected a string, got " + Describe(*v));
    value = v->get<std::string>();
}

bool JsonFieldReaderBase::ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount,
                                     const char* what) {
    const json* v = Next(name);
    if (!v) return false;
    // Size and element types are checked before anything is copied, so a bad array leaves `out`
    // untouched. `out` must have room for maxCount floats.
    const bool sizeOk = v->is_array() && v->size() >= minCount && v->size() <= maxCount;
    const bool numbers = sizeOk && std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); });
    if (!numbers) {
        Fail(fmt::format("expected {}, got {}", what, Describe(*v)));
        return false;
    }
    // Copies only the numbers present. For a Vector3, [1, 2] fills two slots and the caller's
    // preset 0 stays as z.
    for (std::size_t i = 0; i < v->size(); ++i) out[i] = (*v)[i].get<float>();
    return true;
}

// The reader's look-up of one named number array, in the form the shared value-type readers call.
auto JsonFieldReaderBase::FloatsOf(std::string_view name) {
    // The return type is deduced, so this definition must stay above the Field overloads that use
    // it. The lambda keeps only a view of the name and must not outlive the visit.
    return [this, name](float* out, std::size_t minCount, std::size_t maxCount, const char* what) {
        return ReadFloats(name, out, minCount, maxCount, what);
    };
}

void JsonFieldReaderBase::Field(std::string_view name, Vector2& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonFieldReaderBase::Field(std::string_view name, Vector3& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonFieldReaderBase::Field(std::string_view name, Vector4& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonFieldReaderBase::Field(std::string_view name, Quaternion& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonFieldReaderBase::Field(std::string_view name, Rect& value) { ReadFloatArray(FloatsOf(name), value); }

bool JsonFieldReaderBase::ParseColor(const json& value, Color& out) const {
    const bool ok = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                    std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); });
    if (!ok) return false;
    // A missing alpha means opaque: [1, 0.5, 0] gives (1, 0.5, 0, 1).
    out = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value.size() == 4 ? value[3].get<float>() : 1.0f);
    return true;
}

void JsonFieldReaderBase::Field(std::string_view name, Color& value) {
    const json* v = Next(name);
    if (!v) return;
    // Parsed into a local, so the field keeps its colour even if a ParseColor override fails after
    // writing part of its result.
    Color parsed;
    if (!ParseColor(*v, parsed)) return Fail(fmt::format("expected {}, got {}", rules_.colorShape, Describe(*v)));
    value = parsed;
}

void JsonFieldReaderBase::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    const json* v = Next(name);
    if (!v) return;
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        // The position is the enum's value: with names {"None", "Width"}, "Width" gives 1. An enum
        // without names refuses every string.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                value = static_cast<int>(i);
                return;
            }
        return Fail(UnknownEnumName(text, names, *v));
    }
    std::int64_t n = 0;
    // A number needs only to fit an int; it is not checked against the names, so a value beyond
    // the list is accepted.
    if (!AsInteger(*v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail("expected an enum name or number, got " + Describe(*v));
    value = static_cast<int>(n);
}

// The look-up is still needed: it advances the index in a list and marks the key as asked for in a
// record.
void JsonFieldReaderBase::RefField(std::string_view name, RefAccess&) { Next(name); }

bool JsonFieldReaderBase::Open(std::string_view name, FrameKind kind, std::size_t* count,
                               std::vector<std::string>* keys) {
    const json* v = Next(name);
    // An absent value is not an error, unlike one of the wrong shape below; both return false with
    // no frame pushed.
    if (!v) return false;  // the caller skips the matching End… then
    const bool list = kind == FrameKind::List;
    if (list ? !v->is_array() : !v->is_object()) {
        const std::string_view shape =
            list ? rules_.listShape : (kind == FrameKind::Map ? rules_.mapShape : std::string_view("an object"));
        Fail(fmt::format("expected {}, got {}", shape, Describe(*v)));
        return false;
    }
    if (count) *count = v->size();
    if (keys) {
        keys->clear();
        for (auto it = v->begin(); it != v->end(); ++it) keys->push_back(it.key());
    }
    // path_ is still the one Next set for this container, and it becomes the prefix for everything
    // inside it. The frame points into the document itself, which is why that must outlive the
    // reader.
    frames_.push_back(Frame{v, kind, path_, 0, {}});
    return true;
}

void JsonFieldReaderBase::Close() {
    // The root frame stays, so a surplus End call does nothing.
    if (frames_.size() > 1) frames_.pop_back();
}

bool JsonFieldReaderBase::BeginList(std::string_view name, std::size_t& count) {
    return Open(name, FrameKind::List, &count, nullptr);
}
void JsonFieldReaderBase::EndList() { Close(); }
bool JsonFieldReaderBase::BeginRecord(std::string_view name) { return Open(name, FrameKind::Record, nullptr, nullptr); }
void JsonFieldReaderBase::EndRecord() {
    if (frames_.size() <= 1) return;
    // Must run before the pop, as it needs the frame's list of used values. The root never gets
    // here, so a derived reader has to call CheckUnknown for it.
    CheckUnknown(frames_.back());
    frames_.pop_back();
}
bool JsonFieldReaderBase::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    // The caller receives all the keys, so none can be unknown; Next and CheckUnknown leave map
    // frames out of that tracking.
    return Open(name, FrameKind::Map, nullptr, &keys);
}
void JsonFieldReaderBase::EndMap() { Close(); }

}  // namespace engine
