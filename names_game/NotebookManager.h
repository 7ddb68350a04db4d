#pragma once
// NotebookManager: the sticker notebook. The stickers won so far pop up one after another, 0.2 s apart, in a
// row beside the notebook; the child drags each onto the notebook, and when the notebook holds as many as
// were handed over, the Next button shows.
//
// - First frame (once per scene): the lock-and-key screen hides and 2D queries report trigger colliders
//   while the notebook lives.
// - SetStickers (a routine the shell runs): the free sticker points under notebookStickerPoints (those
//   without a sprite yet) take the stickers from the first, each with sorting order = its place among the
//   points + 1, laid out from targetPosition to the right: each next point lies half this point's width
//   (world units) + 2 further. targetPosition keeps growing for the whole run.
// - CheckNumberOfStickersOnNotebook: a dropped sticker becomes a child of the notebook, and three frames
//   later Next shows if the notebook then holds totalStickers children.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/store/Math.h"

namespace engine {
class GameObject;
class Routine;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class NotebookAnimations;

class NotebookManager : public ZQD::Singleton<NotebookManager> {
public:
    static constexpr float kLayoutSeconds = 0.2f;
    static constexpr float kStickerGap = 2.0f;
    static constexpr int kSettleFrames = 3;

    NotebookManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> lockAndKey;
    engine::Ref<engine::Transform> notebookStickerPoints;
    engine::Vector2 targetPosition;
    float stickersSpace = 0.0f;
    engine::Ref<NotebookAnimations> notebookAnimations;
    float scaleOnNotebook = 0.0f;
    engine::Ref<engine::Transform> notebook;
    engine::Vector3 offSet;
    int totalStickers = 0;
    int stickersSortingOrder = 0;

    engine::Routine SetStickers(std::vector<engine::Ref<engine::Sprite>> stickers);
    void SetPositionOfStickers(engine::Transform* sticker);
    static bool IsSptite(const engine::SpriteRenderer* renderer);
    void CheckNumberOfStickersOnNotebook(engine::Transform* sticker);
    int GetSortingOrder(int order) { return stickersSortingOrder += order; }
    engine::Vector3 GetOffSet() const { return offSet; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountAfterSettling();

    engine::TriggerQueryRequest triggerQueries_;
};

}  // namespace ZQD::NamesOfAllah
