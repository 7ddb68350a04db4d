#pragma once
// TrackingGameAnimations: the end of the follow-the-dots game: the dotted name goes at once and the filled
// name grows to 0.8 over 0.3 s.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace ZQD::NamesOfAllah {

class TrackingGameAnimations : public engine::ScriptBehaviour {
public:
    static constexpr float kFilledScale = 0.8f;
    static constexpr float kGrowSeconds = 0.3f;

    TrackingGameAnimations() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> dottedImage;
    engine::Ref<engine::SpriteRenderer> filledImage;

    void PlayGameCompletionAnimation();

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
