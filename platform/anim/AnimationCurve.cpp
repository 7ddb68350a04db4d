/*
 * Stores keyframes and finds the value at a time by binary search, which only works while keys_ is
 * sorted by time. The constructor, SetKeys and reading through Fields sort the whole list, and
 * AddKey inserts at the right place, so Evaluate can search without checking. keys() hands out a
 * const reference, which keeps changes going through these methods.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    Sort();
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

int AnimationCurve::AddKey(Keyframe key) {
    // upper_bound lands behind keys of equal time, so a key added later also comes later, as the
    // stable sort would place it.
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time, CurveInterpolation interpolation) const {
    if (keys_.empty()) return 0.0f;
    // These two returns also guarantee that the search below finds neither begin() nor end(), so
    // both neighbours exist.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The last key at or before `time`; the one after it is strictly later.
    auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    if (interpolation == CurveInterpolation::Constant || span <= 0.0f) return a.value;
    // Keys (1, 10) and (3, 20) at time 1.5 give t = 0.25, and linear interpolation gives 12.5.
    const float t = (time - a.time) / span;
    if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * t;
    // Cubic Hermite; tangents are slopes per second, so they scale with the span.
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::Fields(FieldVisitor& visitor) {
    visitor.Field("keys", keys_);
    visitor.Field("interpolation", interpolation_);
    // The keys just read may be in any order.
    if (visitor.IsReading()) Sort();
}

}  // namespace engine
