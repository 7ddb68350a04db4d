#pragma once
// What the shortcut files (TransformTweens, UiTweens, TextTweens) share: the dead tween handed back for a
// missing component, and launching a value or curve tween aimed at a target. Not for scene code.
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/tween/CurveTween.h"
#include "platform/tween/ValueTween.h"

namespace engine::detail {

// Bad input to a shortcut: one warning, and a tween that is already dead so chaining on it stays safe.
inline std::shared_ptr<Tween> DeadTween(const char* shortcut, const char* what) {
    Debug::LogWarning(fmt::format("{}: no {}; nothing to tween.", shortcut, what));
    auto tween = std::make_shared<CurveTween>(0.0f, nullptr, nullptr);
    tween->Kill();  // never handed to the manager, and now inactive for good
    return tween;
}

template <class T>
std::shared_ptr<Tween> LaunchValue(Object* target, typename ValueTween<T>::Getter getter,
                                   typename ValueTween<T>::Setter setter, T endValue, float duration,
                                   bool snapping = false) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
    tween->SetSnapping(snapping);
    tween->SetTarget(target);
    return Tween::Launch(tween);
}

inline std::shared_ptr<Tween> LaunchCurve(Object* target, float duration, CurveTween::Prepare prepare,
                                          CurveTween::Apply apply) {
    auto tween = std::make_shared<CurveTween>(duration, std::move(prepare), std::move(apply));
    tween->SetTarget(target);
    return Tween::Launch(tween);
}

}  // namespace engine::detail
