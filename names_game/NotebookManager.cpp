/*
 * Hands out stickers to the empty sprite renderers under notebookStickerPoints, one per wait, and
 * later counts the children of the notebook after each drop. totalStickers ties the two halves
 * together: SetStickers writes it and CountAfterSettling compares against it, so the stickers must
 * be set before drops are counted. targetPosition is the shared layout cursor, moved on by
 * SetPositionOfStickers.
 */
#include "names_game/NotebookManager.h"

#include "names_game/GameManager.h"
#include "names_game/NotebookAnimations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace ZQD::NamesOfAllah {

void NotebookManager::Start() {
    if (lockAndKey) lockAndKey->SetActive(false);
    triggerQueries_.Acquire();
}

void NotebookManager::OnDestroy() {
    // Gives back what Start acquired, before the base class tears the singleton down.
    triggerQueries_.Release();
    ZQD::Singleton<NotebookManager>::OnDestroy();
}

bool NotebookManager::IsSptite(const engine::SpriteRenderer* renderer) { return renderer && renderer->sprite(); }

engine::Routine NotebookManager::SetStickers(std::vector<engine::Ref<engine::Sprite>> stickers) {
    totalStickers = static_cast<int>(stickers.size());
    if (totalStickers == 0 || !notebookStickerPoints) co_return;
    std::size_t next = 0;
    const int children = notebookStickerPoints ? notebookStickerPoints->childCount() : 0;
    for (int i = 0; i < children && next < stickers.size(); ++i) {
        // The routine was suspended since the last pass and the points may have been destroyed
        // meanwhile, so the reference is tested again.
        if (!notebookStickerPoints) co_return;
        engine::Transform* point = notebookStickerPoints->GetChild(i);
        auto* renderer = point ? point->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        // A skipped point uses up no sticker. With point 0 filled and points 1 and 2 free, two
        // stickers land on 1 and 2 with sorting orders 2 and 3.
        if (!renderer || IsSptite(renderer)) continue;
        renderer->SetSprite(stickers[next++].Get());
        renderer->SetSortingOrder(i + 1);
        SetPositionOfStickers(point);
        co_await engine::WaitForSeconds{kLayoutSeconds};
    }
}

void NotebookManager::SetPositionOfStickers(engine::Transform* sticker) {
    if (!sticker) return;
    sticker->SetLocalPosition({targetPosition.x, targetPosition.y, 0.0f});
    // The width has to be measured here, because the spawn animation below sets the local scale to
    // zero. Without a renderer or sprite it stays 0 and only the gap is added.
    float width = 0.0f;
    if (auto* renderer = sticker->gameObject()->GetComponent<engine::SpriteRenderer>())
        if (engine::Sprite* sprite = renderer->sprite())
            width = sprite->rect().width / sprite->pixelsPerUnit() * sticker->localScale().x;
    // A sprite 200 pixels wide at 100 pixels per unit and scale 1 is 2 units wide, so the next
    // point lies 1 + 2 = 3 units further right.
    targetPosition.x += width / 2.0f + kStickerGap;
    // The assigned reference wins over the singleton; with neither, the sticker simply appears.
    NotebookAnimations* animations = notebookAnimations ? notebookAnimations.Get() : NotebookAnimations::Instance();
    if (animations)
        animations->PlayStickersSpawnAnimation(sticker);
    else
        sticker->gameObject()->SetActive(true);
}

void NotebookManager::CheckNumberOfStickersOnNotebook(engine::Transform* sticker) {
    if (sticker && notebook) sticker->SetParent(notebook.Get(), true);
    StartCoroutine(CountAfterSettling());
}

engine::Routine NotebookManager::CountAfterSettling() {
    for (int i = 0; i < kSettleFrames; ++i) co_await engine::NextFrame{};
    // The match is exact and counts direct children only: with totalStickers at 3, two or four
    // children leave the button alone.
    if (notebook && notebook->childCount() == totalStickers)
        if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

void NotebookManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<NotebookManager>::Fields(visitor);
    visitor.Field("lockAndKey", lockAndKey);
    visitor.Field("notebookStickerPoints", notebookStickerPoints);
    visitor.Field("targetPosition", targetPosition);
    visitor.Field("stickersSpace", stickersSpace);
    visitor.Field("notebookAnimations", notebookAnimations);
    visitor.Field("scaleOnNotebook", scaleOnNotebook);
    visitor.Field("notebook", notebook);
    visitor.Field("offSet", offSet);
}

}  // namespace ZQD::NamesOfAllah
