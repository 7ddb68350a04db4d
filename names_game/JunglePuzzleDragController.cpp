/*
 * Polls the pointer each frame to drag one picture and judges the drop on release. Physics contact
 * remembers the matching place in refObject, and CheckDistance then either hands over to that
 * place and removes the picture, or sends it back to the box. Two flags split the work: pressed_
 * holds the drag from press to release, while isDrag marks that the sound and size change of the
 * first drag frame are still due.
 */
#include "names_game/JunglePuzzleDragController.h"

#include <cmath>

#include "framework/MPInput.h"
#include "names_game/JunglePuzzleIndex.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/StageTwoManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace ZQD::NamesOfAllah {

namespace {
engine::Camera* StageCamera() {
    StageTwoManager* stage = StageTwoManager::Instance();
    // A stage without its own camera falls back to the main one, and callers still have to cope
    // with null.
    return stage && stage->mainCamera ? stage->mainCamera.Get() : engine::Camera::main();
}
}  // namespace

void JunglePuzzleDragController::Update() {
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    if (MPInput::GetTouchBegan()) {
        engine::Camera* camera = StageCamera();
        const engine::Vector3 world =
            camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0.0f);
        auto* box = GetComponent<engine::BoxCollider2D>();
        // Decided on the frame of the press alone: a pointer that goes down elsewhere and slides
        // onto the picture does not pick it up.
        pressed_ = box && box->enabled() && box->OverlapPoint({world.x, world.y});
    }
    // NOTE: the pointer reads (0, 0) on the frame it goes up, so only frames with the pointer down drag.
    if (pressed_ && MPInput::GetTouched()) DragTo(screen);
    // The release frame does not move the picture, so the distance is measured from where the last
    // drag frame left it.
    if (pressed_ && MPInput::GetTouchEnded()) {
        pressed_ = false;
        CheckDistance();
    }
}

void JunglePuzzleDragController::DragTo(engine::Vector2 screenPoint) {
    StageTwoManager* stage = StageTwoManager::Instance();
    engine::Camera* camera = StageCamera();
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f})
                                         : engine::Vector3(screenPoint.x, screenPoint.y, 0.0f);
    const engine::Vector3 offSet = stage ? stage->offSet : engine::Vector3();
    // For a pointer at world (2, 1) and an offSet of (0, 0.5) the picture sits at (2, 1.5, 0).
    transform()->SetPosition({world.x + offSet.x, world.y + offSet.y, 0.0f});
    // From here on the work is done once per drag; PlayPointerUpAnim sets the flag again for the
    // next one.
    if (!isDrag) return;
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->DragPieceSFX();
    isDrag = false;
    if (stage) PuzzleAnimationsManager::SetJunglePieceScale(transform(), stage->GetImageDataOnDrag().second);
}

void JunglePuzzleDragController::SetPuzzlePieceData(engine::Sprite* targetImage, int index) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(targetImage);
    indexOnDrag = index;
}

void JunglePuzzleDragController::ResetMyPosition(engine::Vector2 originalPosition) {
    engine::DOMove(transform(), {originalPosition.x, originalPosition.y, 0.0f}, kReturnSeconds)
        ->SetEase(engine::Ease::Linear);
}

void JunglePuzzleDragController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->tag() != "PuzzlePiece") return;
    auto* place = other->gameObject()->GetComponent<JunglePuzzleIndex>();
    // Nothing clears this when the picture leaves the place again, so contact alone does not count
    // as a hit and CheckDistance measures as well.
    if (place && place->myIndex == indexOnDrag) refObject = engine::Ref<engine::GameObject>(other->gameObject());
}

void JunglePuzzleDragController::CheckDistance() {
    engine::GameObject* place = refObject.Get();
    // Forgotten before the drop is judged, so after a miss the picture must touch its place anew
    // to be accepted.
    refObject = {};
    if (place) {
        const engine::Vector3 to = place->transform()->position();
        const engine::Vector3 from = transform()->position();
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // Depth is ignored. An offset of (0.6, 0.7) gives about 0.92 and counts as placed; (0.8,
        // 0.7) gives about 1.06 and goes back, as does exactly 1.0.
        if (std::sqrt(dx * dx + dy * dy) < kPlaceDistance) {
            // What follows uses the local place and nothing of this picture, which is on its way
            // out.
            engine::Object::Destroy(gameObject());
            if (auto* index = place->GetComponent<JunglePuzzleIndex>()) index->EnableSpine();
            return;
        }
    }
    PlayPointerUpAnim();
}

void JunglePuzzleDragController::PlayPointerUpAnim() {
    StageTwoManager* stage = StageTwoManager::Instance();
    const engine::Vector2 box = stage ? stage->GetBoxPosition() : engine::Vector2();
    // The zero duration makes this a jump, unlike the 0.2 s glide of ResetMyPosition. Without a
    // stage the target is the origin.
    engine::DOMove(transform(), {box.x, box.y, 0.0f}, 0.0f)->SetEase(engine::Ease::Linear);
    isDrag = true;
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->PlayWrongPlacementSound();
    if (stage) PuzzleAnimationsManager::SetJunglePieceScale(transform(), stage->GetImageDataOnBox().second);
}

void JunglePuzzleDragController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("indexOnDrag", indexOnDrag);
    visitor.Field("isDrag", isDrag);
    visitor.Field("refObject", refObject);
}

}  // namespace ZQD::NamesOfAllah
