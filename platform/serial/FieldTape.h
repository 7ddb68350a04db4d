#pragma once
// FieldTape: a component's fields recorded in visiting order, to be played back into another component of
// the same type. Instantiate copies fields this way: no JSON, no text, no names looked up.
//
// - Play expects the target's Fields to visit the same sequence the source's did (same type, and fields
//   that depend on earlier fields depend on values that were just copied). A mismatch stops the copy of
//   that component and is reported; the fields copied so far stay.
// - References are recorded as the objects they point at and passed through the caller's remap on play
//   (Instantiate points references inside the copied subtree at the copies).
// - One tape can be reused for many components; Record clears it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

class Component;
class Object;

class FieldTape {
public:
    using Remap = std::function<Object*(Object* original)>;

    void Record(Component& source);
    Status Play(Component& target, const Remap& remap) const;

    enum class Kind : std::uint8_t {
        Bool,
        Int,
        Int64,
        Float,
        Double,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Rect,
        Enum,
        Ref,
        List,
        Record,
        Map,
        End
    };
    struct Entry {
        Kind kind;
        union {
            bool b;
            int i;
            std::int64_t l;
            double d;
            float f[4];
            std::size_t index;  // strings_ for String, keys_ for Map, element count for List
            Object* ref;
        };
    };

private:
    friend class TapeRecorder;
    friend class TapePlayer;

    std::vector<Entry> entries_;
    std::vector<std::string> strings_;
    std::vector<std::vector<std::string>> keys_;
};

}  // namespace engine
