/*
 * Gives a maze letter two separate jobs. When the completion event fires, ThrowRay looks for drawn
 * path cells under the letter and hands the letter to MazeGamePlay for the check. While the player
 * draws, LateUpdate follows the touch from frame to frame and starts the pop-out at the moment it
 * enters the collider. The event binding lives from OnEnable to OnDisable, and defaultScale, taken
 * in Start, is the size each pop-out begins from.
 */
#include "names_game/MazeLettersIndex.h"

#include "framework/MPInput.h"
#include "names_game/MazeAnimationsManager.h"
#include "names_game/MazeCellsIndexManager.h"
#include "names_game/MazeGamePlay.h"
#include "names_game/PathController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace ZQD::NamesOfAllah {

void MazeLettersIndex::OnEnable() {
    // Dropping an earlier binding with the same owner and tag first keeps the letter from being
    // called twice for one completion.
    MazeCellsIndexManager::GameCompletionEvent.RemoveBound(this, kCompletionTag);
    engine::Ref<MazeLettersIndex> self(this);
    MazeCellsIndexManager::GameCompletionEvent.AddBound(this, kCompletionTag, [self] {
        if (MazeLettersIndex* letter = self.Get()) letter->ThrowRay();
    });
}

void MazeLettersIndex::OnDisable() { MazeCellsIndexManager::GameCompletionEvent.RemoveBound(this, kCompletionTag); }

// Replaces the value loaded through Fields with the scale the letter really has in the scene.
void MazeLettersIndex::Start() { defaultScale = transform()->localScale(); }

void MazeLettersIndex::ThrowRay() {
    const engine::Vector3 at = transform()->position();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapBoxAll({at.x, at.y}, {kProbeSize, kProbeSize}, 0.0f, engine::Physics2D::AllLayers)) {
        // Other colliders in the box, and path cells that are not active, are skipped; the first
        // active cell settles it, since one is enough to collect the letter.
        if (!collider->CompareTag("MazePath")) continue;
        auto* cell = collider->GetComponent<PathController>();
        if (!cell || !cell->IsActive) continue;
        if (MazeGamePlay* letters = MazeGamePlay::Instance()) letters->PushLettersIntoStack(this);
        return;
    }
}

void MazeLettersIndex::LateUpdate() {
    // Stays false while nothing touches the screen, so lifting the finger and touching the same
    // letter again counts as a new entry.
    bool inside = false;
    if (MPInput::GetTouched()) {
        engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
        const engine::Vector2 screen = MPInput::GetTouchLocation();
        // Without a camera the screen point is used as the world point unchanged.
        const engine::Vector3 world =
            camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0);
        auto* collider = GetComponent<engine::Collider2D>();
        inside = collider && collider->TakesPart() && collider->OverlapPoint({world.x, world.y});
    }
    const bool entered = inside && !pointerInside_;
    // Stored before the checks below, so an entry made while drawing is not allowed is used up:
    // the letter pops only after the touch has left or lifted and come back.
    pointerInside_ = inside;
    if (!entered || letterIndex <= 0) return;
    MazeAnimationsManager* animations = MazeAnimationsManager::Instance();
    MazeCellsIndexManager* maze = MazeCellsIndexManager::Instance();
    if (!animations || !animations->IsHoldingTouch || !maze || !maze->canDrawPath) return;
    // A pop-out may still be running from an earlier entry; ending it and restoring the scale
    // keeps repeated pops from building on a half-grown size.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale(defaultScale);
    animations->PlayLettersPopoutAnimation(transform(), letterIndex);
}

void MazeLettersIndex::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("letterIndex", letterIndex);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("targetLayer", targetLayer);
    visitor.Field("defaultScale", defaultScale);
}

}  // namespace ZQD::NamesOfAllah
