#pragma once
// SpriteTapAnimation: a caption-timed sprite that plays a preset when tapped on its caption steps; every
// running tween of its transform is completed and killed first.
// Main thread only.
#include <string_view>

#include "platform/engine/RefField.h"
#include "platform/ui/EventHandlers.h"
#include "story/SceneCaptionBase.h"

class SpriteTapAnimation : public SceneCaptionBase, public engine::IPointerDownHandler {
public:
    enum class AnimationType { Wobble = 0, Jump = 1, Punch = 2, Shake = 3, ShakeTwo = 4 };

    SpriteTapAnimation() { OptOutOfFrameCalls(); }

    AnimationType Type = AnimationType::Wobble;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Animate(AnimationType type);

    void Fields(engine::FieldVisitor& visitor) override;
};

template <>
struct engine::EnumNames<SpriteTapAnimation::AnimationType> {
    static constexpr std::string_view names[] = {"Wobble", "Jump", "Punch", "Shake", "ShakeTwo"};
};
