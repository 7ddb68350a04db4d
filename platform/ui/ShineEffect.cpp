/*
 * Animates a band of light over a UI graphic and works out how bright it is at a given point. Play
 * starts the Sweep coroutine, which moves location from 0 to 1 through SetLocation, and each such
 * write requests a redraw. While drawing, the child ShineGraphic calls LightAt for its grid
 * points, so location is the link between the timing and the picture.
 */
#include "platform/ui/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShineGraphic.h"

namespace engine {

namespace {

Routine Sweep(ShineEffect* shine) {
    while (true) {
        float elapsed = 0.0f;
        shine->SetLocation(0.0f);
        while (elapsed < shine->duration) {
            co_await NextFrame{};
            elapsed += Time::deltaTime();
            // duration is read afresh after the wait and may have become zero meanwhile, so the
            // division is guarded.
            shine->SetLocation(shine->duration > 0.0f ? elapsed / shine->duration : 1.0f);
        }
        // The last frame usually overshoots: 1.21 s of a 1.2 s sweep gives about 1.008. This pins
        // the end at exactly 1.
        shine->SetLocation(1.0f);
        if (!shine->loop) co_return;
        co_await WaitForSeconds{std::max(shine->loopDelay, 0.0f)};
    }
}

}  // namespace

void ShineEffect::Awake() {
    // A child that already carries a ShineGraphic is kept, so the band is not drawn twice.
    for (Transform* child : transform()->Children())
        if (child->gameObject()->GetComponent<ShineGraphic>()) return;
    RectTransform* band = RectTransform::Create("Shine", transform());
    band->SetAnchorMin({0, 0});
    band->SetAnchorMax({1, 1});
    band->SetOffsetMin({0, 0});
    band->SetOffsetMax({0, 0});
    band->gameObject()->AddComponent<ShineGraphic>()->SetRaycastTarget(false);
}

void ShineEffect::OnEnable() {
    if (play) Play();
    Redraw::Request();
}

void ShineEffect::OnDisable() {
    sweep_.reset();
    Redraw::Request();
}

void ShineEffect::Play() {
    // Ending the old sweep first keeps two coroutines from both writing location.
    Stop();
    if (!isActiveAndEnabled()) return;
    sweep_ = StartCoroutine(Sweep(this));
}

void ShineEffect::Stop() {
    if (sweep_) StopCoroutine(sweep_);
    sweep_.reset();
}

bool ShineEffect::isPlaying() const { return sweep_ && sweep_->IsRunning(); }

void ShineEffect::SetLocation(float value) {
    location = value;
    Redraw::Request();
}

float ShineEffect::LightAt(float u, float v) const {
    const float radians = rotation * 3.14159265f / 180.0f;
    // Distance along the sweep from the graphic's centre; the band enters fully outside and leaves so.
    const float along = (u - 0.5f) * std::cos(radians) + (v - 0.5f) * std::sin(radians);
    // Half the extent of the unit square along the sweep direction: 0.5 at 0 degrees, about 0.707
    // at 45.
    const float reach = 0.5f * (std::fabs(std::cos(radians)) + std::fabs(std::sin(radians)));
    const float half = std::max(width, 0.001f) * 0.5f;
    // With width 0.25 and rotation 0, the centre runs from -0.625 to 0.625, so the band only
    // touches the graphic's edge at either end.
    const float centre = -reach - half + std::clamp(location, 0.0f, 1.0f) * 2.0f * (reach + half);
    const float distance = std::fabs(along - centre);
    if (distance >= half) return 0.0f;
    const float core = half * (1.0f - std::clamp(softness, 0.0f, 1.0f));
    // Full light inside core, then a linear fade to 0 at half. The lower bound on the divisor
    // covers softness 0, where core equals half.
    const float falloff = distance <= core ? 1.0f : 1.0f - (distance - core) / std::max(half - core, 0.0001f);
    const float light =
        std::clamp(brightness, 0.0f, 1.0f) * falloff + std::clamp(highlight, 0.0f, 1.0f) * std::pow(falloff, 4.0f);
    return std::clamp(light, 0.0f, 1.0f);
}

void ShineEffect::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("location", location);
    visitor.Field("width", width);
    visitor.Field("rotation", rotation);
    visitor.Field("softness", softness);
    visitor.Field("brightness", brightness);
    visitor.Field("highlight", highlight);
    visitor.Field("effectMaterial", effectMaterial);
    visitor.Field("play", play);
    visitor.Field("loop", loop);
    visitor.Field("duration", duration);
    visitor.Field("loopDelay", loopDelay);
}

}  // namespace engine
