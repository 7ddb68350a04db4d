#include "story/SceneLayerOrder.h"

#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

void SceneLayerOrder::ChangeLayer() { StartCoroutine(ChangeForOneFrame()); }

engine::Routine SceneLayerOrder::ChangeForOneFrame() {
    const engine::Ref<engine::SpriteRenderer> sprite(GetComponent<engine::SpriteRenderer>());
    if (!sprite) co_return;
    const int remembered = sprite->sortingOrder();
    sprite->SetSortingOrder(ChangeLayerTo);
    co_await engine::WaitForEndOfFrame{};
    if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetSortingOrder(remembered);
}

void SceneLayerOrder::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ChangeLayerTo", ChangeLayerTo);
}
