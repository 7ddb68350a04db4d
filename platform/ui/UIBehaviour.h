#pragma once
// UIBehaviour: the base of the UI's scripted components (graphics, masks, layout groups and fitters,
// raycasters, selectables). It adds the hooks the UI raises while it lays out and draws.
//
// - The hooks run synchronously, in the middle of whatever caused them (a parent resized, a layout pass
//   setting sizes, a CanvasGroup changing). A handler must only mark itself dirty or request a redraw;
//   it must not reparent, destroy or resize other objects.
// - Hooks reach components on objects that are inactive too; check IsActive() where it matters.
// - Per-frame calls stay opt-in: a subclass that overrides Update/LateUpdate gets them, others don't.
#include "platform/engine/ScriptBehaviour.h"

namespace engine {

class UIBehaviour : public ScriptBehaviour {
public:
    // Enabled and on an object active in the hierarchy.
    virtual bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UIBehaviour() = default;

    friend class RectTransform;
    friend class CanvasGroup;
    friend class Canvas;

    // The object's RectTransform changed size or pivot (its own fields, or its parent's size).
    virtual void OnRectTransformDimensionsChange() {}
    // An enabled CanvasGroup on this object or an ancestor changed alpha, interactable or blocksRaycasts,
    // or a group was enabled or disabled.
    virtual void OnCanvasGroupChanged() {}
    // The canvas above this object may be another one now (reparented, a canvas enabled or disabled).
    virtual void OnCanvasHierarchyChanged() {}
};

}  // namespace engine
