/*
 * Carries a sticker from press to drop. Update polls the touch and calls the pointer methods,
 * while the trigger callbacks keep isOnNoteBook current for the drop to read. A press arms
 * canPlayDragSound and the first move spends it, which marks the start of a drag. isPlaced goes
 * one way here: once it is set, Update and the pointer methods return early.
 */
#include "names_game/StickersDragController.h"

#include "framework/MPInput.h"
#include "names_game/NotebookAnimations.h"
#include "names_game/NotebookManager.h"
#include "names_game/NotebookSoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace ZQD::NamesOfAllah {

void StickersDragController::Start() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    mySortingOrder = renderer ? renderer->sortingOrder() : 0;
    maxOrder = mySortingOrder + 10;
    // A collider set up beforehand keeps its size; just a newly added one is fitted to the sprite.
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) {
        box = gameObject()->AddComponent<engine::BoxCollider2D>();
        if (renderer && renderer->sprite()) {
            const engine::Bounds bounds = renderer->sprite()->bounds();
            box->SetSize({bounds.size().x, bounds.size().y});
        }
    }
    box->SetIsTrigger(true);
    // Kinematic, so gravity does not move the sticker and its position is left to the drag code.
    if (!GetComponent<engine::Rigidbody2D>())
        gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void StickersDragController::Update() {
    if (isPlaced) return;
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    if (MPInput::GetTouchBegan()) {
        engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
        const engine::Vector3 world =
            camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0.0f);
        auto* box = GetComponent<engine::BoxCollider2D>();
        if (box && box->enabled() && box->OverlapPoint({world.x, world.y})) {
            pressed_ = true;
            dragged_ = false;
            lastScreen_ = screen;
            OnPointerDown();
        }
    } else if (pressed_ && MPInput::GetTouched()) {
        // A finger held still causes no drag, so a plain tap neither raises the sticker nor plays
        // the drag sound.
        if (screen != lastScreen_) {
            lastScreen_ = screen;
            OnDrag(screen);
        }
    }
    // Tested apart from the branches above, so a touch that begins and ends within one frame is
    // still released.
    if (pressed_ && MPInput::GetTouchEnded()) {
        pressed_ = false;
        OnPointerUp();
    }
}

void StickersDragController::OnPointerDown() {
    if (!isPlaced) canPlayDragSound = true;
}

void StickersDragController::OnDrag(engine::Vector2 screenPoint) {
    if (isPlaced) return;
    if (canPlayDragSound) {
        canPlayDragSound = false;
        if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(maxOrder);
        if (NotebookSoundsManager* sounds = NotebookSoundsManager::Instance()) sounds->PlayDragStickerSound();
    }
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f})
                                         : engine::Vector3(screenPoint.x, screenPoint.y, 0.0f);
    NotebookManager* manager = NotebookManager::Instance();
    const engine::Vector3 offset = manager ? manager->offSet : engine::Vector3();
    // The offset is added in world space, then the sum is turned into the parent's space because
    // the local position is set. The depth comes from offset.z alone, not from the camera
    // conversion. Without a parent, world (2, 1) and offset (0, 0.5, -1) give (2, 1.5, -1).
    engine::Vector3 local = world + offset;
    if (engine::Transform* parent = transform()->parent()) local = parent->InverseTransformPoint(local);
    transform()->SetLocalPosition({local.x, local.y, offset.z});
}

void StickersDragController::OnPointerUp() {
    if (isPlaced) return;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!isOnNoteBook) {
        if (renderer) renderer->SetSortingOrder(mySortingOrder);
        return;
    }
    // Set before the animation and the callback run, so a further pointer call during the settling
    // is ignored.
    isPlaced = true;
    NotebookManager* manager = NotebookManager::Instance();
    // The callback can run after the sticker is destroyed, so it holds a Ref to the transform and
    // tests it instead of capturing this.
    engine::Ref<engine::Transform> self(transform());
    auto settle = [self] {
        if (!self) return;
        if (NotebookManager* notebook = NotebookManager::Instance())
            notebook->CheckNumberOfStickersOnNotebook(self.Get());
    };
    // Without the animations object the callback runs directly, so the notebook still counts the
    // sticker.
    if (NotebookAnimations* animations = NotebookAnimations::Instance())
        animations->PlaceStickerOnNotebookAnimation(transform(), settle);
    else
        settle();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (manager && renderer) {
        // If the sum stands at 10, stickers of order 3 and then 4 get 13 and 17. A later sticker
        // lies higher as long as its own order is above zero.
        manager->stickersSortingOrder += mySortingOrder;
        renderer->SetSortingOrder(manager->stickersSortingOrder);
    }
    if (NotebookSoundsManager* sounds = NotebookSoundsManager::Instance()) sounds->PlayDropStickerOnNotebookSound();
}

// The drop relies on this flag, so what counts is the sticker's collider touching the notebook,
// not where the finger is. Contacts with other tags leave the flag alone.
void StickersDragController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->tag() == "Notebook") isOnNoteBook = true;
}

void StickersDragController::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && other->gameObject()->tag() == "Notebook") isOnNoteBook = false;
}

// isPlaced is visited, so a sticker loaded with it set ignores touches from the start. Start
// overwrites mySortingOrder and maxOrder whatever was loaded.
void StickersDragController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("canPlayDragSound", canPlayDragSound);
    visitor.Field("maxOrder", maxOrder);
    visitor.Field("mySortingOrder", mySortingOrder);
    visitor.Field("isPlaced", isPlaced);
    visitor.Field("isOnNoteBook", isOnNoteBook);
}

}  // namespace ZQD::NamesOfAllah
