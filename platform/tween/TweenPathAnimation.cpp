/*
 * Builds a path tween from the component's fields and holds it in tween_. Start, tween() and
 * DOPlay all create it on demand, so whichever runs first decides whether it begins playing or
 * paused.
 */
#include "platform/tween/TweenPathAnimation.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace engine {

void TweenPathAnimation::Start() {
    // A tween already made through tween() or DOPlay is kept as it is, and autoPlay is then not
    // consulted.
    if (!tween_) tween_ = Make(autoPlay);
}

std::shared_ptr<Tween> TweenPathAnimation::Make(bool play) {
    std::shared_ptr<Tween> made = local ? DOLocalPath(transform(), waypoints, duration, pathType, closure)
                                        : DOPath(transform(), waypoints, duration, pathType, closure);
    made->SetEase(ease)->SetLoops(loops);
    if (relative) made->SetRelative(true);
    if (!play) made->Pause();
    return made;
}

std::shared_ptr<Tween> TweenPathAnimation::tween() {
    // Made paused, so merely asking for the tween does not set the object moving.
    if (!tween_) tween_ = Make(false);
    return tween_;
}

void TweenPathAnimation::DOPlay() {
    if (!tween_ || !tween_->IsActive()) {
        tween_ = Make(true);
        return;
    }
    tween_->Play();
}

void TweenPathAnimation::Fields(FieldVisitor& visitor) {
    visitor.Field("waypoints", waypoints);
    visitor.Field("duration", duration);
    visitor.Field("pathType", pathType);
    visitor.Field("closure", closure);
    visitor.Field("local", local);
    visitor.Field("relative", relative);
    visitor.Field("ease", ease);
    visitor.Field("loops", loops);
    visitor.Field("autoPlay", autoPlay);
}

}  // namespace engine
