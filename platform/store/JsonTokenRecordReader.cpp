/*
 * Fills a record's fields from a flat token list. The caller names one field at a time through
 * Field or a Begin method, and Next turns that into a token index using the innermost frame: by
 * key in a record or map, by position in a list. Open pushes a frame for a container and adds its
 * keys to members_, which grows and shrinks as a second stack beside frames_; Close undoes both. A
 * Begin that returned true must therefore be paired with its End, and one that returned false must
 * not be. The first failure stays in error_ until Finish reports it.
 */
#include "platform/store/JsonTokenRecordReader.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/store/FloatArrayForms.h"
#include "platform/store/JsonFieldReaderBase.h"
#include "platform/store/JsonText.h"

namespace engine {

using Kind = JsonTokenList::Kind;

JsonTokenRecordReader::JsonTokenRecordReader(const JsonTokenList& tokens) : tokens_(tokens) {
    // The root frame goes in before the checks, because Next takes frames_.back() and a caller may
    // go on visiting fields after a failed start.
    frames_.push_back(Frame{0, FrameKind::Record, 0, 0, 0, {}, 0, false});
    if (tokens_.Size() == 0 || tokens_.At(0).kind != Kind::Object) {
        Fail("expected a JSON object, got " + (tokens_.Size() == 0 ? std::string("nothing") : Describe(0)));
        return;
    }
    const std::size_t end = tokens_.At(0).offset;
    // Keys and values alternate, so key + 1 is the value and After jumps over all of its contents
    // to the next key. For {"a":[1,2],"b":3} the keys are tokens 1 and 5: the array at 2 ends at
    // 5, and the object ends at 7.
    for (std::size_t key = 1; key < end; key = tokens_.After(key + 1))
        members_.push_back(Member{tokens_.At(key).hash, static_cast<std::uint32_t>(key)});
}

Status JsonTokenRecordReader::Finish() const {
    if (Failed()) return Error(error_);
    return Ok();
}

// ---- messages ----

void JsonTokenRecordReader::Fail(const std::string& message) {
    if (Failed()) return;
    // The path as JsonRecordReader keeps it: "rows[2].count".
    std::string path;
    // Adds one step to the path: an index in brackets, a first name bare, a later name after a
    // dot.
    const auto join = [&path](std::string_view name, std::size_t index, bool element) {
        if (element)
            path += fmt::format("[{}]", index);
        else if (path.empty())
            path = std::string(name);
        else
            path += fmt::format(".{}", name);
    };
    // Starts at 1 because the root has no name. For a bad count in the third row the frames give
    // "rows", then "rows[2]", and the place of the last Next completes "rows[2].count".
    for (std::size_t i = 1; i < frames_.size(); ++i) join(frames_[i].name, frames_[i].index, frames_[i].element);
    join(nextName_, nextIndex_, nextIsElement_);
    // The path is empty when the top value itself is refused, as no field has been looked up by
    // then.
    error_ = path.empty() ? message : fmt::format("field '{}': {}", path, message);
}

std::string JsonTokenRecordReader::Describe(std::size_t index) const {
    const JsonTokenList::Token& token = tokens_.At(index);
    // Scalar returns an empty array for an array token, so the element count has to come from the
    // token here.
    if (token.kind == Kind::Array) return fmt::format("an array of {}", token.size);
    return JsonFieldReaderBase::Describe(tokens_.Scalar(index));
}

bool JsonTokenRecordReader::IsNumber(std::size_t index) const {
    const Kind kind = tokens_.At(index).kind;
    return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float;
}

// ---- walking ----

std::size_t JsonTokenRecordReader::Find(const Frame& frame, std::string_view name) const {
    // The hash rules out most keys cheaply; the text comparison is still needed because different
    // names can share a hash.
    const std::uint32_t hash = JsonTokenList::KeyHash(name);
    // Only the innermost frame is ever searched, and its members are the last ones in members_.
    std::size_t found = kAbsent;
    // Runs to the end without stopping at a match, so that a later duplicate overwrites an earlier
    // one.
    for (std::size_t i = frame.membersBegin; i < members_.size(); ++i) {
        const Member& member = members_[i];
        if (member.hash == hash && tokens_.Text(tokens_.At(member.key)) == name) found = member.key + 1;
    }
    return found;
}

std::size_t JsonTokenRecordReader::Next(std::string_view name) {
    Frame& frame = frames_.back();
    std::size_t found = kAbsent;
    if (frame.kind == FrameKind::List) {
        nextIsElement_ = true;
        // The name is ignored in a list. The index moves on with each call, even past the last
        // element, where the result is simply kAbsent.
        nextIndex_ = frame.next++;
        if (nextIndex_ < tokens_.At(frame.node).size) {
            found = frame.nextToken;
            // The step to the next element happens before the null test below; otherwise a null in
            // [1,null,3] would be met again and the 3 would not be reached.
            frame.nextToken = tokens_.After(found);
        }
    } else {
        nextIsElement_ = false;
        nextName_ = name;
        if (tokens_.At(frame.node).kind == Kind::Object) found = Find(frame, name);
    }
    if (found != kAbsent && tokens_.At(found).kind == Kind::Null) return kAbsent;
    return found;
}

bool JsonTokenRecordReader::Open(std::string_view name, FrameKind kind, std::size_t* count,
                                 std::vector<std::string>* keys) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return false;  // the caller skips the matching End… then
    const JsonTokenList::Token& token = tokens_.At(at);
    const bool list = kind == FrameKind::List;
    // On a mismatch nothing has been pushed yet, so frames_ and members_ still describe the parent
    // and the caller can carry on with its next field.
    if (list ? token.kind != Kind::Array : token.kind != Kind::Object) {
        Fail(fmt::format("expected {}, got {}", list ? "an array" : "an object", Describe(at)));
        return false;
    }
    if (count) *count = token.size;
    // The current size of members_ marks where this container's keys begin. A list adds none, so
    // closing it leaves members_ as it was.
    Frame frame{at, kind, members_.size(), 0, 0, {}, 0, false};
    // The name is kept as a view, so the caller's characters must stay valid until the matching
    // End.
    frame.name = nextName_;
    frame.index = nextIndex_;
    frame.element = nextIsElement_;
    if (list) {
        // In an empty array this index is already past the contents, but Next compares the element
        // index with the size before using it.
        frame.nextToken = at + 1;
    } else {
        for (std::size_t key = at + 1; key < token.offset; key = tokens_.After(key + 1))
            members_.push_back(Member{tokens_.At(key).hash, static_cast<std::uint32_t>(key)});
    }
    if (keys) {
        // A map's keys as an nlohmann::json object holds them: sorted, each once.
        keys->clear();
        for (std::size_t i = frame.membersBegin; i < members_.size(); ++i)
            keys->emplace_back(tokens_.Text(tokens_.At(members_[i].key)));
        // unique removes only neighbouring equals, so the sort has to come first: "b", "a", "b"
        // becomes "a", "b". Looking up "b" afterwards gives the last of its two values.
        std::sort(keys->begin(), keys->end());
        keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
    }
    // Pushed last, since a Fail above adds the place from Next itself and would otherwise name
    // this container twice.
    frames_.push_back(frame);
    return true;
}

void JsonTokenRecordReader::Close() {
    // The root frame stays for the reader's whole life.
    if (frames_.size() <= 1) return;
    // Cutting back to membersBegin makes the parent's keys the last ones again, which Find relies
    // on.
    members_.resize(frames_.back().membersBegin);
    frames_.pop_back();
}

bool JsonTokenRecordReader::BeginList(std::string_view name, std::size_t& count) {
    return Open(name, FrameKind::List, &count, nullptr);
}
void JsonTokenRecordReader::EndList() { Close(); }
bool JsonTokenRecordReader::BeginRecord(std::string_view name) {
    return Open(name, FrameKind::Record, nullptr, nullptr);
}
void JsonTokenRecordReader::EndRecord() { Close(); }
bool JsonTokenRecordReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    // Values of a map are then read by key just like a record's fields; the frame kind makes no
    // difference to Next.
    return Open(name, FrameKind::Map, nullptr, &keys);
}
void JsonTokenRecordReader::EndMap() { Close(); }

// ---- values ----

void JsonTokenRecordReader::Field(std::string_view name, bool& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    if (tokens_.At(at).kind != Kind::Boolean) return Fail("expected true or false, got " + Describe(at));
    value = tokens_.At(at).boolean;
}

void JsonTokenRecordReader::Field(std::string_view name, int& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    std::int64_t n = 0;
    // IsNumber comes first so that Scalar does not copy a long string only to have it refused.
    if (!IsNumber(at) || !JsonText::AsInteger(tokens_.Scalar(at), n))
        return Fail("expected an integer, got " + Describe(at));
    // Checked in 64 bits before narrowing: 3000000000 fits n but not a 32-bit int, so it is
    // reported and the field keeps its old value.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail(fmt::format("integer {} is out of range", n));
    value = static_cast<int>(n);
}

void JsonTokenRecordReader::Field(std::string_view name, std::int64_t& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    std::int64_t n = 0;
    if (!IsNumber(at) || !JsonText::AsInteger(tokens_.Scalar(at), n))
        return Fail("expected an integer, got " + Describe(at));
    value = n;
}

void JsonTokenRecordReader::Field(std::string_view name, float& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    if (!IsNumber(at)) return Fail("expected a number, got " + Describe(at));
    // Scalar keeps the token's number kind, so get converts from whichever union member was set; a
    // whole 3 is read as 3.0f.
    value = tokens_.Scalar(at).get<float>();
}

void JsonTokenRecordReader::Field(std::string_view name, double& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    if (!IsNumber(at)) return Fail("expected a number, got " + Describe(at));
    value = tokens_.Scalar(at).get<double>();
}

void JsonTokenRecordReader::Field(std::string_view name, std::string& value) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    if (tokens_.At(at).kind != Kind::String) return Fail("expected a string, got " + Describe(at));
    value.assign(tokens_.Text(tokens_.At(at)));
}

bool JsonTokenRecordReader::ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount,
                                       const char* what) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return false;
    const JsonTokenList::Token& token = tokens_.At(at);
    bool numbers = token.kind == Kind::Array && token.size >= minCount && token.size <= maxCount;
    // The whole array is checked before anything is written, so out is untouched on failure. In
    // [1,[2,3],4] the walk stops at the inner array.
    for (std::size_t e = at + 1; numbers && e < token.offset; e = tokens_.After(e)) numbers = IsNumber(e);
    if (!numbers) {
        Fail(fmt::format("expected {}, got {}", what, Describe(at)));
        return false;
    }
    std::size_t i = 0;
    // The size check above bounds i, so out needs room for maxCount floats. With fewer elements
    // the rest of out keeps what the caller put there.
    for (std::size_t e = at + 1; e < token.offset; e = tokens_.After(e)) out[i++] = tokens_.Scalar(e).get<float>();
    return true;
}

// The reader's look-up of one named number array, in the form the shared value-type readers call.
auto JsonTokenRecordReader::FloatsOf(std::string_view name) {
    // The return type is deduced, so this definition must stay above the Field overloads that call
    // it. The lambda holds this and a view of the name, and is meant to be used within that one
    // call.
    return [this, name](float* out, std::size_t minCount, std::size_t maxCount, const char* what) {
        return ReadFloats(name, out, minCount, maxCount, what);
    };
}

void JsonTokenRecordReader::Field(std::string_view name, Vector2& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonTokenRecordReader::Field(std::string_view name, Vector3& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonTokenRecordReader::Field(std::string_view name, Vector4& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonTokenRecordReader::Field(std::string_view name, Quaternion& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonTokenRecordReader::Field(std::string_view name, Rect& value) { ReadFloatArray(FloatsOf(name), value); }

void JsonTokenRecordReader::Field(std::string_view name, Color& value) {
    // Alpha starts at 1, so an array of three such as [0.2, 0.4, 0.6] gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    if (ReadFloats(name, f, 3, 4, "[r, g, b, a]")) value = Color(f[0], f[1], f[2], f[3]);
}

void JsonTokenRecordReader::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    const std::size_t at = Next(name);
    if (at == kAbsent) return;
    if (tokens_.At(at).kind == Kind::String) {
        const std::string_view text = tokens_.Text(tokens_.At(at));
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                // The value is the position in names: with "Left", "Right" the text "Right" stores
                // 1. The comparison is case-sensitive.
                value = static_cast<int>(i);
                return;
            }
        return Fail(fmt::format("'{}' is not one of the names of this enum", text));
    }
    std::int64_t n = 0;
    // AsInteger must run before the range tests because it fills n. The number is held to the
    // range of int, not matched against names.
    if (!IsNumber(at) || !JsonText::AsInteger(tokens_.Scalar(at), n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max())
        return Fail("expected an enum name or number, got " + Describe(at));
    value = static_cast<int>(n);
}

// The reference is left as it is. Next still runs because in a list it moves on to the following
// element.
void JsonTokenRecordReader::RefField(std::string_view name, RefAccess&) { Next(name); }

}  // namespace engine
