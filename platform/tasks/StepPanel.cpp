/*
 * Fades the sprites below an object together and switches its camera, remembering each sprite's
 * own alpha from the first drop below 1 until full alpha returns.
 */
#include "platform/tasks/StepPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

Camera* StepPanel::PanelCamera() {
    if (!camera) camera = GetComponentInChildren<Camera>(true);
    return camera.Get();
}

void StepPanel::SetAlpha(float alpha) {
    // NaN is turned into 0 first because clamp would let it through.
    alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    // With no colours held the call goes on even at an unchanged alpha, so a first SetAlpha(1)
    // still enables the camera.
    if (alpha == alpha_ && haveColours_) return;
    alpha_ = alpha;
    if (Camera* cam = PanelCamera()) cam->SetEnabled(alpha_ > 0.0f);
    if (!haveColours_) {
        if (alpha_ >= 1.0f) return;  // nothing to tint yet: the sprites keep their own colours
        TakeSpriteColours();
    }
    for (Tinted& t : tinted_) {
        SpriteRenderer* sprite = t.sprite.Get();
        if (!sprite) continue;
        Color color = sprite->color();
        // Starts from the stored alpha, so fade steps do not compound: 0.8 at panel alpha 0.5
        // gives 0.4, and at 1 gives 0.8 again.
        color.a = t.ownAlpha * alpha_;
        sprite->SetColor(color);
    }
    if (alpha_ >= 1.0f) {  // back to the sprites' own colours: a later colour change of theirs is theirs
        tinted_.clear();
        haveColours_ = false;
    }
}

void StepPanel::TakeSpriteColours() {
    tinted_.clear();
    for (SpriteRenderer* sprite : GetComponentsInChildren<SpriteRenderer>(true))
        tinted_.push_back(Tinted{Ref<SpriteRenderer>(sprite), sprite->color().a});
    haveColours_ = true;
}

void StepPanel::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("firstStep", firstStep);
    visitor.Field("lastStep", lastStep);
    visitor.Field("camera", camera);
}

}  // namespace engine
