#pragma once
// FieldVisitor: the one list of a component's serialized fields. A component declares its fields once,
//
//     void Fields(FieldVisitor& v) override {
//         Base::Fields(v);
//         v.Field("speed", speed);
//         v.Field("target", target);       // Ref<GameObject>, Ref<Button>, Ref<ISomeInterface>
//         v.Field("rows", rows);           // std::vector<Row>, where Row has its own Fields(FieldVisitor&)
//     }
//
// and that list drives loading a scene document, saving it, Instantiate and the scripted driver's dump.
// A visitor either reads into the fields (loading, cloning) or reads them out (saving, dumping); fields
// missing from a document keep their current (default) values.
//
// References to objects and components go through RefAccess so one visitor serves every Ref<T>. Enums are
// stored by name when EnumNames<E> is specialised, else as numbers.
//
// This half knows no object model, so the store's readers and writers (which skip references) build on it
// below platform_engine. A Fields() list that names a Ref<T> includes platform/engine/RefField.h, which
// gives each Ref its RefAccess; without it a Ref field does not compile.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

class Object;

// Type-erased access to one Ref<T> field.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual Object* Get() const = 0;
    // Points the field at `target`, or at target's component of the right type when target is a game object
    // and the field wants a component. Returns false (leaving the field unchanged) on a type mismatch.
    virtual bool Set(Object* target) = 0;
    virtual void Clear() = 0;
    virtual const std::type_info& TargetType() const = 0;
};

// Names of an enum's values, in order of their numeric values starting at 0. Specialise to store by name:
//   template <> struct EnumNames<Fit> { static constexpr std::string_view names[] = {"None", "Width"}; };
template <class E>
struct EnumNames {};

template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::names;
};

class FieldVisitor;

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // True while loading or cloning into the fields; false while saving or dumping.
    virtual bool IsReading() const = 0;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, std::int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Rect& value) = 0;

    // Enums: value as a number, names (possibly empty) for storing by name.
    virtual void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
    virtual void RefField(std::string_view name, RefAccess& ref) = 0;

    // Lists: count is the size when writing and is set when reading; returns false when the field is
    // absent (reading) so the caller leaves the list as it is. Elements are visited with empty names.
    virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    // Nested records; returns false when absent (reading).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // String-keyed maps: keys are filled when reading, given when writing; values are visited by key.
    virtual bool BeginMap(std::string_view name, std::vector<std::string>& keys) = 0;
    virtual void EndMap() = 0;

    // ---- conveniences over the primitives ----

    void Field(std::string_view name, unsigned& value) {
        std::int64_t v = value;
        Field(name, v);
        if (IsReading()) value = v < 0 ? 0u : static_cast<unsigned>(v);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        if constexpr (HasEnumNames<E>) {
            EnumField(name, v, std::span<const std::string_view>(EnumNames<E>::names));
        } else {
            EnumField(name, v, {});
        }
        if (IsReading()) value = static_cast<E>(v);
    }

    // Ref<T>: RefAccessFor is found next to Ref, in platform/engine/RefField.h.
    template <class T>
    requires requires(T& ref) { RefAccessFor(ref); }
    void Field(std::string_view name, T& ref) {
        auto access = RefAccessFor(ref);
        RefField(name, access);
    }

    template <FieldRecord T>
    void Field(std::string_view name, T& record) {
        if (!BeginRecord(name)) return;
        record.Fields(*this);
        EndRecord();
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        std::size_t count = list.size();
        if (!BeginList(name, count)) return;
        if (IsReading()) list.resize(count);
        if constexpr (std::is_same_v<T, bool>) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                bool b = list[i];
                Field(std::string_view(), b);
                list[i] = b;
            }
        } else {
            for (auto& element : list) Field(std::string_view(), element);
        }
        EndList();
    }

    template <class T>
    void Field(std::string_view name, std::map<std::string, T>& map) {
        std::vector<std::string> keys;
        if (!IsReading())
            for (auto& [k, _] : map) keys.push_back(k);
        if (!BeginMap(name, keys)) return;
        if (IsReading()) {
            std::map<std::string, T> fresh;
            for (auto& k : keys) Field(k, fresh[k]);
            map = std::move(fresh);
        } else {
            for (auto& k : keys) Field(k, map[k]);
        }
        EndMap();
    }
};

}  // namespace engine
