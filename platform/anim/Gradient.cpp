/*
 * Evaluates a colour from keys held in ascending time order. The constructor, SetKeys and a
 * reading pass of Fields each sort the keys, because Evaluate takes the first and last as the ends
 * and scans forward between them.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> keys) : keys_(std::move(keys)) { Sort(); }

Gradient Gradient::FromTo(Color from, Color to) { return Gradient({{from, 0.0f}, {to, 1.0f}}); }

void Gradient::Sort() {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    keys_ = std::move(keys);
    Sort();
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientColorKey& b = keys_[i];
        if (time > b.time) continue;
        const GradientColorKey& a = keys_[i - 1];
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, time 0.3 blends a quarter of the way.
        return span > 0 ? Color::LerpUnclamped(a.color, b.color, (time - a.time) / span) : b.color;
    }
    return keys_.back().color;
}

void Gradient::Fields(FieldVisitor& visitor) {
    visitor.Field("keys", keys_);
    if (visitor.IsReading()) Sort();
}

}  // namespace engine
