#pragma once
// ValueTween<T>: the tween behind Tween::To and the Transform shortcuts: a getter/setter pair driven
// from a start value to an end value. T is float, int, Vector2, Vector3 or Color.
//
// - The start value is read through the getter when the tween first moves (after its delay); From()
//   reads the current value at once instead and sets the "from" value immediately.
// - At progress exactly 0 and 1 the setter receives the exact start and end values; in between,
//   start + change * progress (an int rounds; snapping rounds every component of a float or vector).
// - A change function replaces end - start (rotations take the short way round); the end value the
//   setter receives at the end stays the one asked for.
// - Made through the factories, which hand it to the TweenManager (see Tween::Launch).
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/store/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

namespace detail {
inline float TweenStep(float start, float change, float k) { return start + change * k; }
inline int TweenStep(int start, int change, float k) {
    return start + Mathf::RoundToInt(static_cast<float>(change) * k);
}
inline Vector2 TweenStep(Vector2 start, Vector2 change, float k) { return start + change * k; }
inline Vector3 TweenStep(Vector3 start, Vector3 change, float k) { return start + change * k; }
inline Color TweenStep(Color start, Color change, float k) { return start + change * k; }

inline float Snapped(float v) { return Mathf::Round(v); }
inline int Snapped(int v) { return v; }
inline Vector2 Snapped(Vector2 v) { return {Mathf::Round(v.x), Mathf::Round(v.y)}; }
inline Vector3 Snapped(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }
inline Color Snapped(Color c) { return c; }
}  // namespace detail

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using ChangeFunction = std::function<T(const T& start, const T& end)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

    std::shared_ptr<Tween> SetRelative(bool relative = true) override {
        if (HasStarted() || fromApplied_)
            Debug::LogWarning("Tween: SetRelative after the tween started (or after From) has no effect.");
        else
            relative_ = relative;
        return Self();
    }

    std::shared_ptr<Tween> From(bool relative = false) override {
        if (HasStarted() || fromApplied_) {
            Debug::LogWarning("Tween: From after the tween started has no effect.");
            return Self();
        }
        if (TargetDestroyed() || !getter_ || !setter_) return Self();
        const T current = getter_();
        start_ = relative ? current + end_ : end_;
        end_ = current;
        fromApplied_ = true;
        setter_(snapping_ ? detail::Snapped(start_) : start_);
        return Self();
    }

    void SetChangeFunction(ChangeFunction change) { changeFunction_ = std::move(change); }
    void SetSnapping(bool snapping) { snapping_ = snapping; }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    bool Startup() override {
        if (!getter_ || !setter_) return false;
        if (!fromApplied_) {
            start_ = getter_();
            if (relative_) end_ = start_ + end_;
        }
        change_ = changeFunction_ ? changeFunction_(start_, end_) : end_ - start_;
        return true;
    }

    void ApplyAt(int increment, float eased, bool /*silent*/) override {
        T value;
        if (increment == 0 && eased == 1.0f)
            value = end_;
        else if (increment == 0 && eased == 0.0f)
            value = start_;
        else
            value = detail::TweenStep(start_, change_, static_cast<float>(increment) + eased);
        setter_(snapping_ ? detail::Snapped(value) : value);
    }

private:
    Getter getter_;
    Setter setter_;
    ChangeFunction changeFunction_;
    T start_{};
    T end_{};
    T change_{};
    bool relative_ = false;
    bool fromApplied_ = false;
    bool snapping_ = false;
};

}  // namespace engine
