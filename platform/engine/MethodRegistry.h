#pragma once
// MethodRegistry: methods of component types callable by name, for delayed calls (ScriptBehaviour::Invoke)
// and scene-wired call lists (CallList).
//
//     // in Foo.cpp, next to the methods:
//     static const bool registered = MethodRegistry::Register<Foo>("Open", &Foo::Open) &&
//                                    MethodRegistry::Register<Foo>("Close", &Foo::Close);
//
// - A method takes no argument or one of: int, float, bool, std::string (by value or const&),
//   std::string_view, an enum, a Vector2 (by value or const&), or a pointer to Object, GameObject or a
//   Component type (const or not). Its return value is ignored. A method returning Routine is refused at
//   compile time: call StartCoroutine instead.
// - Registrations are per type and found for derived types; a derived type's registration of the same
//   name overrides its base's (the most derived registration matching the target wins).
// - Arguments must be of the kind the method takes (no int-to-float or other conversions), except object
//   references: a game object given for a component parameter passes that object's first component of the
//   type, a component given for a GameObject parameter passes its game object, and an absent or destroyed
//   reference passes nullptr.
// - Enum arguments: a value made in code from an enum passes as it is to a method taking that enum (and
//   is refused by one taking another); a value given by name (scene documents) is looked up in the
//   method's enum's EnumNames, and a name that is a decimal number passes that number when it is one of
//   the enum's values. An unknown name is refused with the names the enum has.
// - GameObject "SetActive" (bool) and Behaviour "SetEnabled" (bool) are registered by the engine.
// - NOTE: a registration in a static initialiser only runs if its object file is linked. Static libraries
//   drop object files nothing refers to, so the libraries holding such components are linked whole (or the
//   component is referred to from elsewhere).
// - Registering is meant for start-up; everything here is main-thread only once frames run.
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/store/FieldVisitor.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

namespace engine {

class Routine;

// An enum value as a call argument: from code, its type and number (and name when the enum has names);
// from a scene document, only its name (or its number written as decimal text).
struct EnumArgument {
    const std::type_info* type = nullptr;  // null when given by name
    int value = 0;
    std::string name;
};

// The one argument of a call by name: nothing, an int, a float, a string, a bool, an object reference,
// an enum value or a 2-D vector.
class CallArgument {
public:
    // NOTE: in the order of the alternatives of value_ (kind() is the alternative's index).
    enum class Kind { None, Int, Float, String, Bool, Object, Enum, Vector2 };

    CallArgument() = default;
    CallArgument(int value) : value_(value) {}
    CallArgument(float value) : value_(value) {}
    CallArgument(double value) : value_(static_cast<float>(value)) {}
    CallArgument(bool value) : value_(value) {}
    CallArgument(std::string value) : value_(std::move(value)) {}
    CallArgument(std::string_view value) : value_(std::string(value)) {}
    CallArgument(const char* value) : value_(std::string(value)) {}
    CallArgument(std::nullptr_t) : value_(Ref<Object>()) {}  // an absent object reference
    CallArgument(Object* value) : value_(Ref<Object>(value)) {}
    CallArgument(Ref<Object> value) : value_(std::move(value)) {}
    template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) CallArgument(const Ref<T>& value)
        : value_(Ref<Object>(value)) {}
    template <class E>
    requires std::is_enum_v<E> CallArgument(E value) : value_(MakeEnum(value)) {}
    CallArgument(Vector2 value) : value_(value) {}

    // An enum value by name, for the method's own enum to read (a scene document's fixed argument).
    static CallArgument EnumNamed(std::string name);
    // An enum value by number, of no particular enum (an animation event's int).
    static CallArgument EnumNumber(int value);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNone() const { return kind() == Kind::None; }

    // The value, or a zero value when the argument is of another kind.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    const std::string& AsString() const;
    // nullptr when absent or destroyed.
    Object* AsObject() const;
    const Ref<Object>& AsRef() const;
    const EnumArgument& AsEnum() const;
    Vector2 AsVector2() const;

    // "none", "int", "float", "string", "bool", "object", "enum", "vector2".
    static const char* KindName(Kind kind);
    // "no argument", "an int", "a float", "a string", "a bool", "an object", "an enum value",
    // "a 2-D vector" (for messages).
    static const char* KindPhrase(Kind kind);

private:
    template <class E>
    static EnumArgument MakeEnum(E value) {
        EnumArgument e{&typeid(E), static_cast<int>(value), {}};
        if constexpr (HasEnumNames<E>) {
            const auto& names = EnumNames<E>::names;
            if (e.value >= 0 && static_cast<std::size_t>(e.value) < std::size(names))
                e.name = std::string(names[e.value]);
        }
        return e;
    }

    // Alternatives in the order of Kind.
    std::variant<std::monostate, int, float, std::string, bool, Ref<Object>, EnumArgument, Vector2> value_;
};

namespace detail {

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Return = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <class P>
struct Parameter {
    static_assert(sizeof(P) == 0,
                  "a method called by name takes no argument or one int, float, bool, string or object pointer");
};
template <>
struct Parameter<int> {
    using Stored = int;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Int;
    static Stored From(const CallArgument& a) { return a.AsInt(); }
};
template <>
struct Parameter<float> {
    using Stored = float;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Float;
    static Stored From(const CallArgument& a) { return a.AsFloat(); }
};
template <>
struct Parameter<bool> {
    using Stored = bool;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Bool;
    static Stored From(const CallArgument& a) { return a.AsBool(); }
};
template <>
struct Parameter<std::string> {
    using Stored = const std::string&;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::String;
    static Stored From(const CallArgument& a) { return a.AsString(); }
};
template <>
struct Parameter<std::string_view> {
    using Stored = std::string_view;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::String;
    static Stored From(const CallArgument& a) { return a.AsString(); }
};
template <>
struct Parameter<Vector2> {
    using Stored = Vector2;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Vector2;
    static Stored From(const CallArgument& a) { return a.AsVector2(); }
};

// Enums: the kind checked, then the value converted (or refused) by EnumParameter.
template <class E>
requires std::is_enum_v<E>
struct Parameter<E> {
    using Stored = E;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Enum;
};

// The number `name` stands for among `names`: its index, or a decimal number within them; -1 otherwise.
int EnumValueOf(std::string_view name, std::span<const std::string_view> names);
std::string JoinEnumNames(std::span<const std::string_view> names);

template <class E>
Result<E> EnumParameter(const CallArgument& argument, const std::string& label) {
    const EnumArgument& e = argument.AsEnum();
    if (e.type) {
        if (*e.type != typeid(E))
            return Error(fmt::format("{}: the enum value '{}' is of another enum type", label,
                                     e.name.empty() ? std::to_string(e.value) : e.name));
        return static_cast<E>(e.value);
    }
    std::span<const std::string_view> names;
    if constexpr (HasEnumNames<E>) names = std::span<const std::string_view>(EnumNames<E>::names);
    if (e.name.empty()) {  // a bare number: any value when the enum names none
        if (!names.empty() && (e.value < 0 || static_cast<std::size_t>(e.value) >= names.size()))
            return Error(fmt::format("{}: {} is not a value of the enum ({})", label, e.value, JoinEnumNames(names)));
        return static_cast<E>(e.value);
    }
    const int value = EnumValueOf(e.name, names);
    if (value < 0)
        return Error(fmt::format("{}: the enum has no value '{}'{}", label, e.name,
                                 names.empty() ? std::string() : " (" + JoinEnumNames(names) + ")"));
    return static_cast<E>(value);
}

// Object pointers: the kind checked, then the target converted (or refused) by ObjectParameter.
template <class U>
requires std::is_base_of_v<Object, std::remove_const_t<U>>
struct Parameter<U*> {
    using Stored = U*;
    static constexpr CallArgument::Kind kind = CallArgument::Kind::Object;
};

template <class U>
Result<U*> ObjectParameter(const CallArgument& argument) {
    using Target = std::remove_const_t<U>;
    Object* object = argument.AsObject();
    if (!object) return static_cast<U*>(nullptr);
    if (auto* typed = dynamic_cast<Target*>(object)) return static_cast<U*>(typed);
    if constexpr (std::is_same_v<Target, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) return static_cast<U*>(component->gameObject());
    } else if constexpr (std::is_base_of_v<Component, Target>) {
        if (auto* go = dynamic_cast<GameObject*>(object))
            if (auto* component = go->GetComponent<Target>()) return static_cast<U*>(component);
    }
    return Error("the object argument '" + object->name() + "' is not of the type the method takes");
}

}  // namespace detail

class MethodRegistry {
public:
    using Kind = CallArgument::Kind;

    // One registration (built by Register; exposed only so the templates can build it).
    struct Method {
        std::type_index type = typeid(void);
        std::string typeName;
        std::string name;
        Kind argument = Kind::None;
        bool (*isInstance)(const Object*) = nullptr;
        // Derivation between registered types, found once per pair when registering: thrower throws a
        // T* (null), catches tells whether a pointer thrown by some thrower converts to this type's T*.
        void (*thrower)() = nullptr;
        bool (*catches)(void (*thrower)()) = nullptr;
        std::function<Status(Object*, const CallArgument&)> call;
        std::vector<std::type_index> bases;  // registered types of the same name that this type derives from
    };

    // Registers method of T (or of a base of T) under name; a second registration of the same type and
    // name replaces the first. Always returns true (for the static-initialiser style).
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static bool Register(std::string_view name, M method) { return Add(MakeMethod<T>(name, method)); }

    // Calls target's method. Errors: no target, no such method for the target's type, an argument of the
    // wrong kind, an unconvertible object argument, or the method threw (nothing is rethrown).
    static Status Call(Object* target, std::string_view name, const CallArgument& argument = {});

    static bool Has(const Object* target, std::string_view name);
    // The argument kind the method takes (None: no argument), or an error when there is no such method.
    static Result<Kind> ArgumentKind(const Object* target, std::string_view name);

    // The target's class name without namespaces ("HomeController").
    static std::string TypeName(const Object* target);
    static std::string TypeName(const std::type_info& type);

    template <class T, class M>
    static Method MakeMethod(std::string_view name, M method);

private:
    static bool Add(Method method);
    static const Method* Find(const Object* target, std::string_view name);
};

template <class T, class M>
MethodRegistry::Method MethodRegistry::MakeMethod(std::string_view name, M method) {
    using Traits = detail::MethodTraits<M>;
    using Args = typename Traits::Args;
    static_assert(std::is_base_of_v<Object, T>, "methods are registered on object and component types");
    static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method must belong to T or one of its bases");
    static_assert(std::tuple_size_v<Args> <= 1, "a method called by name takes at most one argument");
    static_assert(!std::is_same_v<std::remove_cvref_t<typename Traits::Return>, Routine>,
                  "a routine is started with StartCoroutine, not called by name");

    Method m;
    m.type = typeid(T);
    m.typeName = TypeName(typeid(T));
    m.name = std::string(name);
    m.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    m.thrower = [] { throw static_cast<T*>(nullptr); };
    m.catches = [](void (*thrower)()) {
        try {
            thrower();
        } catch (T*) {
            return true;
        } catch (...) {}
        return false;
    };
    const std::string label = m.typeName + "." + m.name;
    const std::string notOfType = label + ": the target is not a " + m.typeName;
    if constexpr (std::tuple_size_v<Args> == 0) {
        m.argument = Kind::None;
        m.call = [method, label, notOfType](Object* target, const CallArgument& argument) -> Status {
            T* self = dynamic_cast<T*>(target);
            if (!self) return Error(notOfType);
            if (!argument.IsNone())
                return Error(
                    fmt::format("{} takes no argument, got {}", label, CallArgument::KindPhrase(argument.kind())));
            (self->*method)();
            return Ok();
        };
    } else {
        using P = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
        using Param = detail::Parameter<P>;
        m.argument = Param::kind;
        m.call = [method, label, notOfType](Object* target, const CallArgument& argument) -> Status {
            T* self = dynamic_cast<T*>(target);
            if (!self) return Error(notOfType);
            if (argument.kind() != Param::kind)
                return Error(fmt::format("{} takes {}, got {}", label, CallArgument::KindPhrase(Param::kind),
                                         CallArgument::KindPhrase(argument.kind())));
            if constexpr (Param::kind == Kind::Object) {
                auto object = detail::ObjectParameter<std::remove_pointer_t<P>>(argument);
                if (!object) return Error(label + ": " + object.error());
                (self->*method)(*object);
            } else if constexpr (Param::kind == Kind::Enum) {
                auto value = detail::EnumParameter<P>(argument, label);
                if (!value) return Error(value.error());
                (self->*method)(*value);
            } else {
                (self->*method)(Param::From(argument));
            }
            return Ok();
        };
    }
    return m;
}

}  // namespace engine
