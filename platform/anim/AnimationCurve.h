#pragma once
// AnimationCurve: a float over time, given by keyframes. Clips, particle modules and rig timelines sample
// curves like this one.
//
// - Keys are kept sorted by time (AddKey and SetKeys sort; equal times keep their order, so a step can be
//   written as two keys at the same time).
// - interpolation applies to the whole curve: Linear between neighbouring keys, Constant holds a key's
//   value until the next key, Cubic is Hermite with each key's tangents (slopes in value per second;
//   zero tangents ease in and out).
// - Outside the keys the curve holds its first/last value. An empty curve evaluates to 0.
#include <string_view>
#include <vector>

#include "platform/engine/RefField.h"

namespace engine {

enum class CurveInterpolation { Linear, Constant, Cubic };
template <>
struct EnumNames<CurveInterpolation> {
    static constexpr std::string_view names[] = {"Linear", "Constant", "Cubic"};
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    void Fields(FieldVisitor& visitor) {
        visitor.Field("time", time);
        visitor.Field("value", value);
        visitor.Field("inTangent", inTangent);
        visitor.Field("outTangent", outTangent);
    }
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Linear);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const { return Evaluate(time, interpolation_); }
    // With another interpolation than the curve's own (discrete properties always hold their keys).
    float Evaluate(float time, CurveInterpolation interpolation) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // Returns the index the key landed at.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 for an empty curve).
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    CurveInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(CurveInterpolation interpolation) { interpolation_ = interpolation; }

    void Fields(FieldVisitor& visitor);

private:
    void Sort();

    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

}  // namespace engine
