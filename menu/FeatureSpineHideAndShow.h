#pragma once
// FeatureSpineHideAndShow: switches a home-panel row or featured block off while it is scrolled far out of
// view. Added by code to every row and block.
// - When it wakes it takes the nearest ScrollRect above its object and the camera of the object tagged
//   "CatalogCamera" (Camera::main() without one), and listens to the scroll view's changes until it is
//   destroyed.
// - OnScroll: its object is active exactly when its world position lies within viewport x [-0.5, 1.5]
//   (inclusive) of that camera. IsInView answers the same question for a viewport x.
// - NOTE: it stays awake while its own object is inactive, so the listener keeps working.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/store/Math.h"
#include "platform/ui/ScrollRect.h"

class FeatureSpineHideAndShow : public engine::ScriptBehaviour {
public:
    static constexpr float kMinViewportX = -0.5f;
    static constexpr float kMaxViewportX = 1.5f;

    FeatureSpineHideAndShow() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Camera> refCamera;
    engine::Ref<engine::ScrollRect> scrollRect;

    static bool IsInView(float viewportX) { return viewportX >= kMinViewportX && viewportX <= kMaxViewportX; }
    void OnScroll(engine::Vector2 delta);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerToken token_{};
    bool listening_ = false;
};
