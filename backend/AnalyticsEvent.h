#pragma once
// AnalyticsEvent: one product-analytics event as the app builds it: a name (`Title`) and an ordered list of
// typed parameters, handed to AnalyticsMaster::TrackEvent.
//
//     AnalyticsMaster::Instance()->TrackEvent(
//         AnalyticsEvent("ShowScreen").Add({"Screen Name", sceneName}), true);
//
// What a caller must know:
// - A parameter's type is fixed by the value given to its constructor: text (std::string, string_view,
//   const char*) is String, std::int32_t Int, float Float, double Double, std::int64_t (and long long) Long,
//   bool Bool; nullptr, std::nullopt, an empty std::optional or a null const char* is Null. Any other type
//   (an enumeration, an unsigned or short integer, a struct) is String but is SENT AS AN EMPTY TEXT: pass
//   an enum's name and a count as int or std::int64_t.
// - What the service receives (ToMixPanel): the text, a whole number, a real number or a flag; Null is the
//   text "null". A key written twice keeps the later value.
// - Plain values: copying an event copies its parameters. AnalyticsMaster appends the account parameters
//   to the event object it is given, so an event shared by pointer and tracked twice carries them twice.
// - Nothing here throws.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/services/AnalyticsValue.h"

class AnalyticsEvent {
public:
    class Parameter {
    public:
        enum class ValueType : std::int32_t {
            String = 0,
            Int = 1,
            Float = 2,
            Double = 3,
            Long = 4,
            Bool = 5,
            Null = 6
        };

        template <class T>
        Parameter(std::string key, T value) : Key(std::move(key)) {
            Assign(std::move(value));
            valueType = TypeOf(Value);
        }

        std::string Key;
        // The value as given (texts held as std::string, long long as std::int64_t); empty for none.
        std::any Value;
        ValueType valueType = ValueType::Null;

        // The value if it holds a T, else T's default (0, false, ""). GetValue<std::any>() is the value itself.
        template <class T>
        T GetValue() const {
            if constexpr (std::is_same_v<T, std::any>) {
                return Value;
            } else {
                const T* held = std::any_cast<T>(&Value);
                return held ? *held : T{};
            }
        }

        // The value as text: texts as they are, numbers in decimal (shortest form that reads back), flags
        // "True"/"False", none "null", an enumeration with engine::EnumNames its value name, other types "".
        std::string GetValueAsString() const;

        // properties[Key] = the value converted for the service (see the header comment).
        void ToMixPanel(engine::AnalyticsProperties& properties) const;

        // The type a held value is sent as: String, Int, Float, Double, Long, Bool, or Null when empty.
        static ValueType TypeOf(const std::any& value);

    private:
        template <class T>
        void Assign(T value) {
            using V = std::remove_cvref_t<T>;
            if constexpr (std::is_same_v<V, std::any>) {
                Value = std::move(value);
            } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
                if (value) Value = std::string(value);
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                Value = std::string(value);
            } else if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::nullopt_t>) {
                // none
            } else if constexpr (IsOptional<V>::value) {
                if (value) Assign(std::move(*value));
            } else if constexpr (std::is_same_v<V, long long> && !std::is_same_v<std::int64_t, long long>) {
                Value = static_cast<std::int64_t>(value);
            } else {
                if constexpr (std::is_enum_v<V> && engine::HasEnumNames<V>) {
                    const auto index = static_cast<std::size_t>(value);
                    const auto& names = engine::EnumNames<V>::names;
                    if (index < std::size(names)) otherText_ = std::string(names[index]);
                }
                Value = std::move(value);
            }
        }

        template <class U>
        struct IsOptional : std::false_type {};
        template <class U>
        struct IsOptional<std::optional<U>> : std::true_type {};

        // The text form of a value of another type (an enumeration's name); empty otherwise.
        std::string otherText_;
    };

    explicit AnalyticsEvent(std::string title) : Title(std::move(title)) {}

    // Appends the parameter; returns this event, so additions chain on one new event.
    AnalyticsEvent& Add(Parameter parameter) {
        Paramters.push_back(std::move(parameter));
        return *this;
    }

    std::string Title;
    std::vector<Parameter> Paramters;
};
