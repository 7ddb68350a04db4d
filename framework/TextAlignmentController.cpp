/*
 * Centres the text of its object in portrait and aligns it left otherwise. Start sets the
 * alignment once when an audio book is selected, and while the component is enabled
 * OrientationManager's change event calls the same Align.
 */
#include "framework/TextAlignmentController.h"

#include "framework/OrientationManager.h"
#include "platform/ui/Text.h"

namespace ZQD::GameOrientaion {

void TextAlignmentController::Start() {
    if (!OrientationManager::IsAudioBookSelected()) return;
    OrientationManager* manager = OrientationManager::Instance();
    // Without a manager the orientation counts as not portrait, so the text goes left.
    Align(manager && IsPortraitOrientation(manager->lastOrientation));
}

void TextAlignmentController::OnEnable() {
    const engine::Ref<TextAlignmentController> self(this);
    // Removing first keeps one binding per component even if OnEnable runs twice in a row.
    OrientationManager::ChangeOrientation.RemoveBound(this, kTag);
    OrientationManager::ChangeOrientation.AddBound(this, kTag, [self](bool isPortrait) {
        if (TextAlignmentController* alive = self.Get()) alive->Align(isPortrait);
    });
}

void TextAlignmentController::OnDisable() { OrientationManager::ChangeOrientation.RemoveBound(this, kTag); }

void TextAlignmentController::Align(bool isPortrait) {
    if (auto* text = GetComponent<engine::Text>())
        text->SetAlignment(isPortrait ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
}

}  // namespace ZQD::GameOrientaion
