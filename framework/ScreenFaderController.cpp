/*
 * Exposes two parameterless fades that scene call lists can start by name, both passed on to the
 * shared ScreenFader. The controller keeps only settings and call lists; timing and drawing happen
 * in the fader.
 */
#include "framework/ScreenFaderController.h"

#include "framework/ScreenFader.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"

ScreenFaderController::ScreenFaderController() {
    OptOutOfFrameCalls();
    // The static local makes registration run once, however many controllers are constructed.
    static const bool registered =
        engine::MethodRegistry::Register<ScreenFaderController>("FadeIn", &ScreenFaderController::FadeIn) &&
        engine::MethodRegistry::Register<ScreenFaderController>("FadeOut", &ScreenFaderController::FadeOut);
    (void)registered;
}

void ScreenFaderController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("fadeCurve", fadeCurve);
    visitor.Field("color", color);
    visitor.Field("fadeDuration", fadeDuration);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("onBlackScreenCallback", onBlackScreenCallback);
    visitor.Field("onCompletedCallback", onCompletedCallback);
}

void ScreenFaderController::FadeIn() {
    std::optional<engine::AnimationCurve> curve;
    // A curve without keys is passed as none, which selects the overlay mode. There fadeDuration
    // becomes the hold time before fading, and neither call list is invoked.
    if (fadeCurve.length() > 0) curve = fadeCurve;
    // The fader invokes these lambdas in later frames, when this controller may already be
    // destroyed, so they check a Ref first.
    const engine::Ref<ScreenFaderController> self(this);
    ScreenFader::Instance()->FadeIn(
        transform(), fadeDuration, std::move(curve), color, sortingOrder,
        [self] {
            if (ScreenFaderController* alive = self.Get()) alive->onBlackScreenCallback.Invoke();
        },
        [self] {
            if (ScreenFaderController* alive = self.Get()) alive->onCompletedCallback.Invoke();
        });
}

void ScreenFaderController::FadeOut() {
    ScreenFader::Instance()->FadeIn(nullptr, 0.5f, std::nullopt, std::nullopt, 10, {}, {});
}
