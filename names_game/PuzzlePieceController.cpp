#include "names_game/PuzzlePieceController.h"

#include <cmath>
#include <exception>

#include "framework/MPInput.h"
#include "names_game/PizzleIndexManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzleManager.h"
#include "names_game/UIPuzzlePiece.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void PuzzlePieceController::Awake() {
    if (!GetComponent<engine::Rigidbody2D>())
        gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void PuzzlePieceController::Start() { MoveWithMouse(); }

void PuzzlePieceController::Update() {
    // NOTE: the pointer reads (0, 0) on the frame it goes up, so the piece is dropped where it last was.
    // A piece made after its pointer went up (a drag event and the release in one frame) is dropped at its
    // first frame, rather than lying on the board for ever.
    if (MPInput::GetTouchEnded()) {
        ShowDistance();
        return;
    }
    if (!MPInput::GetTouched()) {
        // That release never reaches the tray either, so the tray is made usable again here.
        if (PuzzleManager* board = PuzzleManager::Instance())
            if (auto* tray = board->dragablePiece ? board->dragablePiece->GetComponent<UIPuzzlePiece>() : nullptr)
                tray->canDrag = true;
        ShowDistance();
        return;
    }
    MoveWithMouse();
}

void PuzzlePieceController::MoveWithMouse() {
    if (!MPInput::GetTouched()) return;
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    const engine::Vector3 world =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0.0f);
    // The piece keeps its own depth: the pointer's world point lies on the camera's plane.
    transform()->SetLocalPosition({world.x - 1.0f, world.y + 1.0f, transform()->localPosition().z});
}

void PuzzlePieceController::SetDataToPuzzlePiece(engine::Sprite* targetImage, int tergetIndex) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(targetImage);
    index = tergetIndex;
}

void PuzzlePieceController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (targetObject || !other) return;
    try {
        engine::GameObject* object = other->gameObject();
        if (object->tag() != "PuzzlePiece") return;
        auto* slot = object->GetComponent<PizzleIndexManager>();
        if (slot && slot->GetPuzzlePieceIndex() == index) targetObject = engine::Ref<engine::GameObject>(object);
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
    }
}

void PuzzlePieceController::ShowDistance() {
    // One drop per piece: the piece is gone by the end of this frame.
    if (dropped_) return;
    dropped_ = true;
    if (!targetObject) {
        ResetStateOfGame();
        engine::Debug::Log("Target object is null");
        return;
    }
    const engine::Vector3 slot = targetObject->transform()->position();
    const engine::Vector3 piece = transform()->position();
    const float dx = slot.x - piece.x;
    const float dy = slot.y - piece.y;
    if (std::sqrt(dx * dx + dy * dy) <= kPlaceDistance) {
        if (auto* renderer = targetObject->GetComponent<engine::SpriteRenderer>())
            renderer->SetColor(engine::Color::White());
        engine::Object::Destroy(gameObject());
        if (PuzzleManager* board = PuzzleManager::Instance()) board->UpdateTheCompletedPuzzlePiecesCounter();
        return;
    }
    ResetStateOfGame();
}

void PuzzlePieceController::ResetStateOfGame() {
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->PlayWrongPlacementSound();
    if (PuzzleManager* board = PuzzleManager::Instance()) board->UiImageState(true);
    engine::Object::Destroy(gameObject());
}

void PuzzlePieceController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("index", index);
    visitor.Field("targetObject", targetObject);
}

}  // namespace ZQD::NamesOfAllah
