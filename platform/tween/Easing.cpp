/*
 * Maps a tween's progress to eased progress. Evaluate pins both ends and replaces unusable
 * parameters, then Shape computes the chosen curve in double precision. Shape relies on that
 * order: its formulas expect t strictly between 0 and 1 and an amplitude of at least 1.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

double OutBounce(double t) {
    // Four parabolic arcs, each lower than the last, meeting 1 at their ends.
    constexpr double k = 7.5625;
    // Splits the range at 1/2.75, 2/2.75 and 2.5/2.75, about 0.364, 0.727 and 0.909.
    constexpr double d = 2.75;
    if (t < 1.0 / d) return k * t * t;
    if (t < 2.0 / d) {
        // Centres the arc on its lowest point: t = 1.5/2.75 gives 0.75, and each end, 0.5/2.75
        // away, adds 0.25 to meet 1.
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The elastic wave's phase shift, chosen so the wave reaches the amplitude where it starts.
double ElasticShift(double amplitude, double period) {
    // asin needs an argument of at most 1. At amplitude 1 both branches give period / 4.
    return amplitude <= 1.0 ? period / 4.0 : period / (2.0 * kPi) * std::asin(1.0 / amplitude);
}

double InElastic(double t, double amplitude, double period) {
    const double s = ElasticShift(amplitude, period);
    const double u = t - 1.0;
    // At t = 1 the power is 1 and the sine is -1/amplitude, so the curve arrives at 1 for any
    // amplitude from 1 up.
    return -(amplitude * std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * kPi / period));
}

double OutElastic(double t, double amplitude, double period) {
    const double s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0;
}

double Shape(Ease ease, double t, double overshoot, double amplitude, double period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
        case Ease::InOutQuart: return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
        // The formula gives about 0.001 at t = 0, not 0; the pin in Evaluate makes the start
        // exact.
        case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        // Dips below 0 before rising: with overshoot 1.7, t = 0.5 gives 0.3375 - 0.425 = -0.0875.
        case Ease::InBack: return (overshoot + 1.0) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (overshoot + 1.0) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            const double s = overshoot * 1.525;
            return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((s + 1.0) * 2.0 * t - s)) / 2.0
                           : (std::pow(2.0 * t - 2.0, 2.0) * ((s + 1.0) * (t * 2.0 - 2.0) + s) + 2.0) / 2.0;
        }
        // A period of 0 means none was given, so the curve uses its own default.
        case Ease::InElastic: return InElastic(t, amplitude, period > 0 ? period : 0.3);
        case Ease::OutElastic: return OutElastic(t, amplitude, period > 0 ? period : 0.3);
        case Ease::InOutElastic: {
            const double p = period > 0 ? period : 0.45;
            // Each half runs a full curve at double speed and half height; at t = 0.5 the second
            // starts from (0 + 1) / 2 = 0.5.
            return t < 0.5 ? InElastic(2.0 * t, amplitude, p) / 2.0
                           : (OutElastic(2.0 * t - 1.0, amplitude, p) + 1.0) / 2.0;
        }
        // OutBounce reversed in time and value: t = 0.25 gives 1 - OutBounce(0.75), about 0.027.
        case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t;
}

}  // namespace

// NaN stands for "not given", since 0 is a usable overshoot.
float Easing::Evaluate(Ease ease, float t) { return Evaluate(ease, t, std::nanf(""), 0.0f); }

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are pinned so that a tween's last step lands exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    const double overshoot = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : kDefaultOvershoot;
    // The same argument is the overshoot for Back eases and the amplitude for elastic ones.
    double amplitude = elastic && std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : 1.0;
    // With 0.5, InElastic would approach only 0.5 and then jump to the pinned 1.
    if (amplitude < 1.0) amplitude = 1.0;
    const double p = std::isfinite(period) && period > 0.0f ? period : 0.0;
    return static_cast<float>(Shape(ease, t, overshoot, amplitude, p));
}

const char* Easing::Name(Ease ease) {
    const auto& names = EnumNames<Ease>::names;
    // A negative value would wrap to a huge index, so the single bound check below rejects it too.
    const auto index = static_cast<std::size_t>(ease);
    // Every name is a literal, so data() is NUL-terminated.
    return index < std::size(names) ? names[index].data() : "Unknown";
}

}  // namespace engine
