#pragma once
// RectMask2D: clips the drawing and raycasts of everything below it to its own rect (no graphic needed) —
// the usual viewport of a scroll view. padding (left, bottom, right, top, canvas units) shrinks the clip;
// negative values grow it. softness is kept for scene data (edges are hard). Graphics wholly outside the
// clip are not drawn at all, so long scrolled lists cost little.
// NOTE: the clip is the screen bounding rectangle of the (padded) rect, exact while it is unrotated.
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;

    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 padding);
    Vector2Int softness() const { return softness_; }
    void SetSoftness(Vector2Int softness) { softness_ = softness; }
    RectTransform* rectTransform() const;
    // The clipping rect in local space (rect() shrunk by padding).
    Rect canvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector4 padding_;
    Vector2Int softness_;
};

}  // namespace engine
