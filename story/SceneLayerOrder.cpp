#include "story/SceneLayerOrder.h"

void SceneLayerOrder::ChangeLayer() {
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    if (pending_) {  // already raised this frame: the pending restore brings back the first order
        sprite->SetSortingOrder(ChangeLayerTo);
        return;
    }
    remembered_ = sprite->sortingOrder();
    raised_ = engine::Ref<engine::SpriteRenderer>(sprite);
    pending_ = true;
    sprite->SetSortingOrder(ChangeLayerTo);
    StartCoroutine(RestoreAtEndOfFrame());
}

engine::Routine SceneLayerOrder::RestoreAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    Restore();
}

void SceneLayerOrder::Restore() {
    if (!pending_) return;
    pending_ = false;
    if (engine::SpriteRenderer* sprite = raised_.Get()) sprite->SetSortingOrder(remembered_);
    raised_.Reset();
}

void SceneLayerOrder::OnDisable() {
    if (!pending_) return;
    StopAllCoroutines();  // the restore is done here, not at the end of a later frame
    Restore();
}

void SceneLayerOrder::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ChangeLayerTo", ChangeLayerTo);
}
