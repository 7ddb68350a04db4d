#include "platform/engine/MethodRegistry.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Demangle.h"

namespace engine {

// ---------------------------------------------------------------- CallArgument

int CallArgument::AsInt() const {
    const int* v = std::get_if<int>(&value_);
    return v ? *v : 0;
}

float CallArgument::AsFloat() const {
    const float* v = std::get_if<float>(&value_);
    return v ? *v : 0.0f;
}

bool CallArgument::AsBool() const {
    const bool* v = std::get_if<bool>(&value_);
    return v ? *v : false;
}

const std::string& CallArgument::AsString() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : empty;
}

Object* CallArgument::AsObject() const { return AsRef().Get(); }

const Ref<Object>& CallArgument::AsRef() const {
    static const Ref<Object> none;
    const Ref<Object>* v = std::get_if<Ref<Object>>(&value_);
    return v ? *v : none;
}

const EnumArgument& CallArgument::AsEnum() const {
    static const EnumArgument none;
    const EnumArgument* v = std::get_if<EnumArgument>(&value_);
    return v ? *v : none;
}

Vector2 CallArgument::AsVector2() const {
    const Vector2* v = std::get_if<Vector2>(&value_);
    return v ? *v : Vector2();
}

CallArgument CallArgument::EnumNamed(std::string name) {
    CallArgument argument;
    argument.value_ = EnumArgument{nullptr, 0, std::move(name)};
    return argument;
}

CallArgument CallArgument::EnumNumber(int value) {
    CallArgument argument;
    argument.value_ = EnumArgument{nullptr, value, {}};
    return argument;
}

const char* CallArgument::KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Bool: return "bool";
        case Kind::Object: return "object";
        case Kind::Enum: return "enum";
        case Kind::Vector2: return "vector2";
    }
    return "none";
}

const char* CallArgument::KindPhrase(Kind kind) {
    switch (kind) {
        case Kind::None: return "no argument";
        case Kind::Int: return "an int";
        case Kind::Float: return "a float";
        case Kind::String: return "a string";
        case Kind::Bool: return "a bool";
        case Kind::Object: return "an object";
        case Kind::Enum: return "an enum value";
        case Kind::Vector2: return "a 2-D vector";
    }
    return "no argument";
}

namespace detail {

int EnumValueOf(std::string_view name, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // Decimal text: "2" (no sign, no spaces), within the names when the enum has any.
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [rest, error] = std::from_chars(name.data(), end, number);
    if (name.empty() || error != std::errc() || rest != end || number < 0) return -1;
    if (!names.empty() && static_cast<std::size_t>(number) >= names.size()) return -1;
    return number;
}

std::string JoinEnumNames(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace detail

// ---------------------------------------------------------------- the registry

namespace {

using Method = MethodRegistry::Method;
// Shared, so a call keeps its entry alive even if the method registers a replacement while it runs.
using Entries = std::vector<std::shared_ptr<Method>>;

struct Registry {
    std::map<std::string, Entries, std::less<>> byName;

    Registry() {
        Insert(MethodRegistry::MakeMethod<GameObject>("SetActive", &GameObject::SetActive));
        Insert(MethodRegistry::MakeMethod<Behaviour>("SetEnabled", &Behaviour::SetEnabled));
    }

    void Insert(Method method) {
        Entries& entries = byName[method.name];
        for (auto& existing : entries) {
            if (existing->type == method.type) {
                method.bases = existing->bases;
                existing = std::make_shared<Method>(std::move(method));
                return;
            }
        }
        for (auto& existing : entries) {
            if (existing->catches(method.thrower))
                method.bases.push_back(existing->type);  // the new type derives from the existing one
            else if (method.catches(existing->thrower))
                existing->bases.push_back(method.type);
        }
        entries.push_back(std::make_shared<Method>(std::move(method)));
    }

    // The most derived registration of name that target is an instance of.
    std::shared_ptr<const Method> Find(const Object* target, std::string_view name) const {
        if (!target) return nullptr;
        auto it = byName.find(name);
        if (it == byName.end()) return nullptr;
        std::shared_ptr<const Method> best;
        for (const auto& m : it->second) {
            if (!m->isInstance(target)) continue;
            if (!best || std::find(m->bases.begin(), m->bases.end(), best->type) != m->bases.end()) best = m;
        }
        return best;
    }
};

Registry& Storage() {
    static Registry registry;
    return registry;
}

}  // namespace

bool MethodRegistry::Add(Method method) {
    Storage().Insert(std::move(method));
    return true;
}

const MethodRegistry::Method* MethodRegistry::Find(const Object* target, std::string_view name) {
    return Storage().Find(target, name).get();
}

Status MethodRegistry::Call(Object* target, std::string_view name, const CallArgument& argument) {
    if (!target || !target->IsAlive()) return Error(fmt::format("no target to call '{}' on", name));
    std::shared_ptr<const Method> method = Storage().Find(target, name);
    if (!method) return Error(fmt::format("{} has no method '{}'", TypeName(target), name));
    try {
        return method->call(target, argument);
    } catch (const std::exception& e) {
        return Error(fmt::format("{}.{} threw: {}", method->typeName, method->name, e.what()));
    } catch (...) {
        return Error(fmt::format("{}.{} threw an unknown exception", method->typeName, method->name));
    }
}

bool MethodRegistry::Has(const Object* target, std::string_view name) { return Find(target, name) != nullptr; }

Result<MethodRegistry::Kind> MethodRegistry::ArgumentKind(const Object* target, std::string_view name) {
    const Method* method = Find(target, name);
    if (!method) return Error(fmt::format("{} has no method '{}'", target ? TypeName(target) : "nothing", name));
    return method->argument;
}

std::string MethodRegistry::TypeName(const Object* target) {
    return target ? TypeName(typeid(*target)) : std::string("null");
}

std::string MethodRegistry::TypeName(const std::type_info& type) {
    const std::string full = Demangle(type);
    // Drop namespace qualifiers outside template arguments: "engine::(anonymous namespace)::Foo" -> "Foo".
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        const char ch = full[i];
        if (ch == '<' || ch == '(') ++depth;
        if (ch == '>' || ch == ')') --depth;
        if (depth == 0 && ch == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine
