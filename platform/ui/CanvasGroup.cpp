/*
 * Combines the alpha, interactable and raycast switches of the groups along a branch of the UI
 * tree and tells the subtree when they change. The same rule is applied in two directions: Apply
 * folds one group into a state coming from above, for a walk down the tree, while EffectiveState
 * climbs from one object towards the root. The setters store a new value and hand over to Changed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    // Compared after clamping, so setting 1.5 on a group already at 1 notifies nobody.
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts_ == value) return;
    blocksRaycasts_ = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    Changed();
}

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
    if (!isActiveAndEnabled()) return inherited;
    if (ignoreParentGroups_) return State{alpha_, interactable_, blocksRaycasts_};
    // Switches can only be turned off on the way down: under a non-interactable parent an
    // interactable group stays non-interactable. Alpha 0.5 inside alpha 0.5 gives 0.25.
    return State{inherited.alpha * alpha_, inherited.interactable && interactable_,
                 inherited.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::EffectiveState(const GameObject* object) {
    State state;
    for (const GameObject* go = object; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        bool stop = false;
        for (Component* c : go->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c);
            if (!group || !group->isActiveAndEnabled()) continue;
            // The factors commute, so walking upwards gives the same product as applying them downwards.
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            stop = stop || group->ignoreParentGroups_;
        }
        // Tested after the whole component list, so the groups on this object all count before the
        // climb ends.
        if (stop) break;
    }
    return state;
}

void CanvasGroup::Changed() {
    Redraw::Request();
    // The redraw above is requested even for an inactive object; only the notifications are
    // skipped.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    for (UIBehaviour* ui : gameObject()->GetComponentsInChildren<UIBehaviour>()) ui->OnCanvasGroupChanged();
}

void CanvasGroup::OnEnable() { Changed(); }

void CanvasGroup::OnDisable() { Changed(); }

void CanvasGroup::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("alpha", alpha_);
    visitor.Field("interactable", interactable_);
    visitor.Field("blocksRaycasts", blocksRaycasts_);
    visitor.Field("ignoreParentGroups", ignoreParentGroups_);
    if (visitor.IsReading()) {
        // Reading writes alpha_ directly, past SetAlpha, so the range is restored here.
        alpha_ = Mathf::Clamp01(alpha_);
        Redraw::Request();
    }
}

}  // namespace engine
