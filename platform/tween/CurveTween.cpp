/*
 * Fits two callbacks into a Tween: Startup has prepare capture the start state, then ApplyAt
 * passes eased progress to apply.
 */
#include "platform/tween/CurveTween.h"

#include <utility>

#include "platform/engine/Debug.h"

namespace engine {

CurveTween::CurveTween(float duration, Prepare prepare, Apply apply)
    : Tween(duration), prepare_(std::move(prepare)), apply_(std::move(apply)) {}

std::shared_ptr<Tween> CurveTween::SetRelative(bool relative) {
    if (HasStarted())
        Debug::LogWarning("Tween: SetRelative after the tween started has no effect.");
    else
        relative_ = relative;
    return Self();
}

// With no prepare there is nothing to capture, so startup counts as successful.
bool CurveTween::Startup() { return prepare_ ? prepare_(relative_) : true; }

void CurveTween::ApplyAt(int /*increment*/, float eased, bool /*silent*/) {
    if (apply_) apply_(eased);
}

}  // namespace engine
