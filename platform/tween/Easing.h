#pragma once
// Easing: the curves that shape a tween's progress.
//
// - Evaluate takes the linear progress t of one loop (0 at its start, 1 at its end) and returns the
//   shaped progress. t outside [0, 1] is clamped.
// - Every built-in curve returns exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its
//   start and end values without rounding drift. In between, Back and Elastic overshoot (below 0 or
//   above 1) and Bounce touches 1 several times.
// - Back takes an overshoot (default 1.70158, about 10% past the end); Elastic an amplitude (below 1
//   counts as 1) and a period in units of the loop (0 picks the default: 0.3, or 0.45 for InOut).
// - A custom curve (EaseFunction) is called as it is, unclamped: a curve that does not end at 1 ends
//   the tween where the curve says.
#include <functional>
#include <string_view>

#include "platform/engine/RefField.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

using EaseFunction = std::function<float(float)>;

// Stored by name in scene documents ("OutBack"); a number is still read as the curve of that value.
template <>
struct EnumNames<Ease> {
    static constexpr std::string_view names[] = {
        "Linear",       "InSine",    "OutSine",    "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",      "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart", "InExpo",
        "OutExpo",      "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InElastic",  "OutElastic",
        "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
    };
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t);
    // overshootOrAmplitude: Back's overshoot, Elastic's amplitude (NaN = the default of each); period:
    // Elastic only (0 = default).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
    // "OutQuad"; "Unknown" for a value outside the enum.
    static const char* Name(Ease ease);
};

}  // namespace engine
