/*
 * Switches an object's local scale through two static events: the first hides the object and sets
 * the scale, the second shows it again. Start subscribes to both and applies the present
 * orientation, and OnDestroy unsubscribes from both.
 */
#include "framework/AdjustScaleWithOrientation.h"

#include "framework/OrientationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace ZQD::GameOrientaion {

void AdjustScaleWithOrientation::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("myScale", myScale);
    visitor.Field("myScalePortrait", myScalePortrait);
}

void AdjustScaleWithOrientation::Start() {
    if (!OrientationManager::IsAudioBookSelected()) return;
    // The handlers hold a Ref and look it up on each call, so a call that comes after this
    // component is gone does nothing.
    const engine::Ref<AdjustScaleWithOrientation> self(this);
    OrientationManager::ChangeOrientation.AddBound(this, kTag, [self](bool isPortrait) {
        if (AdjustScaleWithOrientation* alive = self.Get()) alive->SetScale(isPortrait);
    });
    OrientationManager::OnOrientationChanged.AddBound(this, kTag, [self] {
        if (AdjustScaleWithOrientation* alive = self.Get()) alive->gameObject()->SetActive(true);
    });
    OrientationManager* manager = OrientationManager::Instance();
    // Without a manager this counts as landscape. SetScale leaves the object inactive, so the
    // activation has to come after it.
    SetScale(manager && manager->IsPortrait());
    gameObject()->SetActive(true);
}

void AdjustScaleWithOrientation::OnDestroy() {
    OrientationManager::ChangeOrientation.RemoveAllBound(this);
    OrientationManager::OnOrientationChanged.RemoveAllBound(this);
}

void AdjustScaleWithOrientation::SetScale(bool isPortrait) {
    gameObject()->SetActive(false);
    const engine::Vector2 scale = isPortrait ? myScalePortrait : myScale;
    transform()->SetLocalScale({scale.x, scale.y, 0.0f});
}

}  // namespace ZQD::GameOrientaion
