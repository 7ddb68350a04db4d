/*
 * Runs the two scale tweens of a sticker. Both return before the motion ends, so code that must
 * wait for the settling passes a callback. A null sticker ends either method at once, and then the
 * callback does not run.
 */
#include "names_game/NotebookAnimations.h"

#include <utility>

#include "names_game/NotebookSoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace ZQD::NamesOfAllah {

void NotebookAnimations::PlayStickersSpawnAnimation(engine::Transform* sticker) {
    if (!sticker) return;
    if (NotebookSoundsManager* sounds = NotebookSoundsManager::Instance()) sounds->PlayStickerAppearSFX();
    // The scale must be zero before the object is activated; otherwise the sticker could show at
    // its old size before the tween takes hold.
    sticker->SetLocalScale(engine::Vector3::Zero());
    sticker->gameObject()->SetActive(true);
    engine::DOScale(sticker, targetScale, duration)->SetEase(engine::Ease::OutBack);
}

void NotebookAnimations::PlaceStickerOnNotebookAnimation(engine::Transform* sticker, std::function<void()> callback) {
    if (!sticker) return;
    engine::DOScale(sticker, finalScale, finalDuration)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([callback = std::move(callback)] {
            // Calling an empty std::function throws, so callers may pass none.
            if (callback) callback();
        });
}

void NotebookAnimations::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<NotebookAnimations>::Fields(visitor);
    visitor.Field("targetScale", targetScale);
    visitor.Field("duration", duration);
    visitor.Field("finalScale", finalScale);
    visitor.Field("finalDuration", finalDuration);
}

}  // namespace ZQD::NamesOfAllah
