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
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Object;
class GameObject;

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
concept HasEnumNames = requires { EnumNames<T>::names; };

class FieldVisitor;

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); };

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

    template <class T>
    void Field(std::string_view name, Ref<T>& ref);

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

#include "platform/engine/GameObject.h"

namespace engine {

template <class T>
class TypedRefAccess final : public RefAccess {
public:
    explicit TypedRefAccess(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override {
        T* target = ref_.Get();
        return target ? const_cast<Object*>(detail::AsObject(target)) : nullptr;
    }
    bool Set(Object* target) override {
        if (!target) {
            ref_.Reset();
            return true;
        }
        if (auto* typed = dynamic_cast<T*>(target)) {
            ref_ = Ref<T>(typed);
            return true;
        }
        if constexpr (!std::is_same_v<T, GameObject>) {
            // A game object given where a component (or interface) is wanted: take its component.
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                for (Component* c : go->Components())
                    if (auto* typed = dynamic_cast<T*>(c)) {
                        ref_ = Ref<T>(typed);
                        return true;
                    }
            }
        } else {
            // A component given where a game object is wanted: take its object.
            if (auto* c = dynamic_cast<Component*>(target)) {
                ref_ = Ref<T>(c->gameObject());
                return true;
            }
        }
        return false;
    }
    void Clear() override { ref_.Reset(); }
    const std::type_info& TargetType() const override { return typeid(T); }

private:
    Ref<T>& ref_;
};

template <class T>
void FieldVisitor::Field(std::string_view name, Ref<T>& ref) {
    TypedRefAccess<T> access(ref);
    RefField(name, access);
}

}  // namespace engine
