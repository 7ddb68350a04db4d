/*
 * Copies a component's fields by running its Fields method twice: TapeRecorder appends each
 * visited value to the tape, and TapePlayer hands the values back in the same order. No field
 * names are stored, so position and kind alone tie an entry to its field. Lists, records and maps
 * are flattened into an opening entry, their contents and an End entry. Strings and map keys live
 * in side vectors, and the entry holds only their index. The first mismatch stops all further
 * reading, and Play turns it into an error.
 */
#include "platform/serial/FieldTape.h"

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/RefField.h"

namespace engine {

using Kind = FieldTape::Kind;

// Writes every visited value onto the tape.
class TapeRecorder final : public FieldVisitor {
public:
    explicit TapeRecorder(FieldTape& tape) : tape_(tape) {}

    bool IsReading() const override { return false; }
    void Field(std::string_view, bool& v) override { Push(Kind::Bool).b = v; }
    void Field(std::string_view, int& v) override { Push(Kind::Int).i = v; }
    void Field(std::string_view, std::int64_t& v) override { Push(Kind::Int64).l = v; }
    void Field(std::string_view, float& v) override { Push(Kind::Float).f[0] = v; }
    void Field(std::string_view, double& v) override { Push(Kind::Double).d = v; }
    void Field(std::string_view, std::string& v) override {
        // The index is the size before the push, which is the slot the string is about to fill:
        // the first string gets 0.
        Push(Kind::String).index = tape_.strings_.size();
        tape_.strings_.push_back(v);
    }
    void Field(std::string_view, Vector2& v) override { Floats(Kind::Vector2, v.x, v.y, 0, 0); }
    void Field(std::string_view, Vector3& v) override { Floats(Kind::Vector3, v.x, v.y, v.z, 0); }
    void Field(std::string_view, Vector4& v) override { Floats(Kind::Vector4, v.x, v.y, v.z, v.w); }
    void Field(std::string_view, Quaternion& v) override { Floats(Kind::Quaternion, v.x, v.y, v.z, v.w); }
    void Field(std::string_view, Color& v) override { Floats(Kind::Color, v.r, v.g, v.b, v.a); }
    void Field(std::string_view, Rect& v) override { Floats(Kind::Rect, v.x, v.y, v.width, v.height); }
    void EnumField(std::string_view, int& v, std::span<const std::string_view>) override { Push(Kind::Enum).i = v; }
    // Stores the bare pointer without owning it, so the object must still exist when the tape is
    // played.
    void RefField(std::string_view, RefAccess& ref) override { Push(Kind::Ref).ref = ref.Get(); }
    bool BeginList(std::string_view, std::size_t& count) override {
        // The element count fits in the entry itself, and the elements follow as ordinary entries.
        // A list of two ints becomes List with index 2, Int, Int, End.
        Push(Kind::List).index = count;
        return true;
    }
    void EndList() override { Push(Kind::End); }
    bool BeginRecord(std::string_view) override {
        Push(Kind::Record);
        return true;
    }
    // Lists, records and maps share one closing kind; nesting works because each Begin is matched
    // by its own End in visiting order.
    void EndRecord() override { Push(Kind::End); }
    bool BeginMap(std::string_view, std::vector<std::string>& keys) override {
        Push(Kind::Map).index = tape_.keys_.size();
        tape_.keys_.push_back(keys);
        return true;
    }
    void EndMap() override { Push(Kind::End); }

    using FieldVisitor::Field;

private:
    // The reference points into a growing vector, so the next Push may invalidate it. Callers fill
    // in the value at once and don't keep it.
    FieldTape::Entry& Push(Kind kind) {
        FieldTape::Entry& e = tape_.entries_.emplace_back();
        e.kind = kind;
        return e;
    }
    // Takes four values for each shape; smaller ones pad with zeros that playback doesn't read.
    void Floats(Kind kind, float a, float b, float c, float d) {
        FieldTape::Entry& e = Push(kind);
        e.f[0] = a;
        e.f[1] = b;
        e.f[2] = c;
        e.f[3] = d;
    }

    FieldTape& tape_;
};

// Reads the tape back into the fields, in the same order.
class TapePlayer final : public FieldVisitor {
public:
    // Keeps references to both arguments, so the tape and the remap must outlive the player.
    TapePlayer(const FieldTape& tape, const FieldTape::Remap& remap) : tape_(tape), remap_(remap) {}

    const std::string& error() const { return error_; }

    bool IsReading() const override { return true; }
    void Field(std::string_view name, bool& v) override {
        if (auto* e = Take(Kind::Bool, name)) v = e->b;
    }
    void Field(std::string_view name, int& v) override {
        if (auto* e = Take(Kind::Int, name)) v = e->i;
    }
    void Field(std::string_view name, std::int64_t& v) override {
        if (auto* e = Take(Kind::Int64, name)) v = e->l;
    }
    void Field(std::string_view name, float& v) override {
        if (auto* e = Take(Kind::Float, name)) v = e->f[0];
    }
    void Field(std::string_view name, double& v) override {
        if (auto* e = Take(Kind::Double, name)) v = e->d;
    }
    void Field(std::string_view name, std::string& v) override {
        // Copies the string out instead of moving it, as the tape is const and may be played
        // again.
        if (auto* e = Take(Kind::String, name)) v = tape_.strings_[e->index];
    }
    void Field(std::string_view name, Vector2& v) override {
        if (auto* e = Take(Kind::Vector2, name)) v = Vector2(e->f[0], e->f[1]);
    }
    void Field(std::string_view name, Vector3& v) override {
        if (auto* e = Take(Kind::Vector3, name)) v = Vector3(e->f[0], e->f[1], e->f[2]);
    }
    void Field(std::string_view name, Vector4& v) override {
        if (auto* e = Take(Kind::Vector4, name)) v = Vector4(e->f[0], e->f[1], e->f[2], e->f[3]);
    }
    void Field(std::string_view name, Quaternion& v) override {
        if (auto* e = Take(Kind::Quaternion, name)) v = Quaternion(e->f[0], e->f[1], e->f[2], e->f[3]);
    }
    void Field(std::string_view name, Color& v) override {
        if (auto* e = Take(Kind::Color, name)) v = Color(e->f[0], e->f[1], e->f[2], e->f[3]);
    }
    void Field(std::string_view name, Rect& v) override {
        if (auto* e = Take(Kind::Rect, name)) v = Rect(e->f[0], e->f[1], e->f[2], e->f[3]);
    }
    void EnumField(std::string_view name, int& v, std::span<const std::string_view>) override {
        if (auto* e = Take(Kind::Enum, name)) v = e->i;
    }
    void RefField(std::string_view name, RefAccess& ref) override {
        auto* e = Take(Kind::Ref, name);
        if (!e) return;
        // A recorded null skips the remap, which therefore sees only real objects.
        Object* target = e->ref ? remap_(e->ref) : nullptr;
        // A target the field refuses leaves the reference empty, not pointing at its old object,
        // and doesn't count as a mismatch.
        if (!ref.Set(target)) ref.Clear();
    }
    bool BeginList(std::string_view name, std::size_t& count) override {
        auto* e = Take(Kind::List, name);
        if (!e) return false;
        // Gives the caller the recorded length, so it visits as many elements as the source did.
        // On a mismatch the count stays untouched.
        count = e->index;
        return true;
    }
    // Also checks the length: if the target visited fewer elements than were recorded, the next
    // entry isn't End and the mismatch is caught here. The text stands in for a field name in the
    // message.
    void EndList() override { Take(Kind::End, "end of list"); }
    // A record may be left out by the source, as a document may leave it out (a call without an argument
    // writes no "arg"): the target then reads it as absent, not as a mismatch.
    bool BeginRecord(std::string_view name) override {
        // Only peeks: next_ doesn't move, so if an Int comes next, the following int field can
        // still take it. Once an error is set, this test is skipped and Take returns null anyway.
        if (error_.empty() && (next_ >= tape_.entries_.size() || tape_.entries_[next_].kind != Kind::Record))
            return false;
        return Take(Kind::Record, name) != nullptr;
    }
    void EndRecord() override { Take(Kind::End, "end of record"); }
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override {
        auto* e = Take(Kind::Map, name);
        if (!e) return false;
        keys = tape_.keys_[e->index];
        return true;
    }
    void EndMap() override { Take(Kind::End, "end of map"); }

    using FieldVisitor::Field;

private:
    // The next entry when it has the expected kind; after the first mismatch, nothing more is read.
    const FieldTape::Entry* Take(Kind kind, std::string_view name) {
        if (!error_.empty()) return nullptr;
        // The kind must be checked before anyone reads the entry, since it says which union member
        // was written. The bounds test comes first because a target may visit more fields than the
        // tape holds.
        if (next_ >= tape_.entries_.size() || tape_.entries_[next_].kind != kind) {
            error_ = fmt::format("fields of the copy do not match the original's at '{}' (entry {})", name, next_);
            return nullptr;
        }
        return &tape_.entries_[next_++];
    }

    const FieldTape& tape_;
    const FieldTape::Remap& remap_;
    // Index of the next unread entry; it moves only when Take succeeds, so after a mismatch it
    // still names the offending entry.
    std::size_t next_ = 0;
    // Empty means no mismatch so far; once set it is never overwritten, so the first cause is the
    // one reported.
    std::string error_;
};

// All three vectors are cleared together because entries index into the other two.
void FieldTape::Record(Component& source) {
    entries_.clear();
    strings_.clear();
    keys_.clear();
    TapeRecorder recorder(*this);
    source.Fields(recorder);
}

// Each call makes a new player that starts at entry 0, so one recording can be played into several
// targets.
Status FieldTape::Play(Component& target, const Remap& remap) const {
    TapePlayer player(*this, remap);
    target.Fields(player);
    if (!player.error().empty()) return Error(player.error());
    return Ok();
}

}  // namespace engine
