#pragma once
// CanvasGroup: fades, disables or makes click-through a whole subtree of UI.
//
// - alpha multiplies the alpha of every graphic below (groups multiply down the tree); interactable=false
//   makes every Selectable below non-interactable; blocksRaycasts=false makes every graphic below
//   invisible to raycasts (it still draws). ignoreParentGroups makes this group the top of the chain:
//   groups above it no longer apply to its subtree.
// - Only enabled groups on active objects count. The Effective… helpers read the chain from an object
//   up to the root, including the object's own group.
// - Setters request a redraw and raise UIBehaviour::OnCanvasGroupChanged on the subtree.
#include "platform/engine/Behaviour.h"
#include "platform/engine/RefField.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() { OptOutOfFrameCalls(); }

    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the groups on `object` and its ancestors.
    static State EffectiveState(const GameObject* object);
    static float EffectiveAlpha(const GameObject* object) { return EffectiveState(object).alpha; }
    static bool EffectiveInteractable(const GameObject* object) { return EffectiveState(object).interactable; }
    static bool EffectiveBlocksRaycasts(const GameObject* object) { return EffectiveState(object).blocksRaycasts; }
    // Folds this group into `state` inherited from above (honours ignoreParentGroups).
    State Apply(State inherited) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
