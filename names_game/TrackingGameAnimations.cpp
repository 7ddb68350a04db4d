/*
 * Chains the end effect through tweens: a zero-length fade hides dottedImage, and its completion
 * callback starts the linear growth of filledImage.
 */
#include "names_game/TrackingGameAnimations.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void TrackingGameAnimations::PlayGameCompletionAnimation() {
    // The callback captures this copy of the Ref instead of this object, and tests it again when
    // it runs.
    engine::Ref<engine::SpriteRenderer> filled = filledImage;
    auto grow = [filled] {
        if (filled) engine::DOScale(filled->transform(), kFilledScale, kGrowSeconds)->SetEase(engine::Ease::Linear);
    };
    // With no dotted picture there is no fade whose completion could start the growth, so it
    // starts here directly.
    if (!dottedImage) {
        grow();
        return;
    }
    engine::DOFade(dottedImage.Get(), 0.0f, 0.0f)->SetEase(engine::Ease::Linear)->OnComplete(grow);
}

void TrackingGameAnimations::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("dottedImage", dottedImage);
    visitor.Field("filledImage", filledImage);
}

}  // namespace ZQD::NamesOfAllah
