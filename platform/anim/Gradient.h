#pragma once
// Gradient: a colour over normalised time 0..1, as colour keys (each with its own alpha), blended
// linearly between neighbouring keys and held beyond the first and last. An empty gradient is white.
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0;

    void Fields(FieldVisitor& visitor) {
        visitor.Field("color", color);
        visitor.Field("time", time);
    }
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys);
    // Two keys: from at 0, to at 1.
    static Gradient FromTo(Color from, Color to);

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& keys() const { return keys_; }
    void SetKeys(std::vector<GradientColorKey> keys);

    void Fields(FieldVisitor& visitor);

private:
    void Sort();
    std::vector<GradientColorKey> keys_;
};

}  // namespace engine
