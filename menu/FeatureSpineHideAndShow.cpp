/*
 * Switches its own object on and off as a scroll view moves. Awake resolves the camera and the
 * scroll view once and subscribes. Each change then reaches OnScroll, which tests the object's
 * horizontal viewport position, until OnDestroy unsubscribes with the stored token.
 */
#include "menu/FeatureSpineHideAndShow.h"

#include "platform/engine/GameObject.h"

void FeatureSpineHideAndShow::Awake() {
    scrollRect = engine::Ref<engine::ScrollRect>(gameObject()->GetComponentInParent<engine::ScrollRect>(true));
    engine::GameObject* tagged = engine::GameObject::FindWithTag("CatalogCamera");
    engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    refCamera = engine::Ref<engine::Camera>(camera ? camera : engine::Camera::main());
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // The listener holds a Ref rather than a raw this, so a call arriving after this object is
        // gone finds null and does nothing.
        const engine::Ref<FeatureSpineHideAndShow> self(this);
        token_ = scroll->onValueChanged.AddListener([self](engine::Vector2 delta) {
            if (FeatureSpineHideAndShow* switcher = self.Get()) switcher->OnScroll(delta);
        });
        listening_ = true;
    }
}

void FeatureSpineHideAndShow::OnDestroy() {
    if (!listening_) return;
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged.RemoveListener(token_);
    listening_ = false;
}

void FeatureSpineHideAndShow::OnScroll(engine::Vector2 /*delta*/) {
    engine::Camera* camera = refCamera.Get();
    if (!camera) return;
    const float x = camera->WorldToViewportPoint(transform()->position()).x;
    // An x of 1.2 is past the right edge yet stays active; 1.6 is switched off.
    const bool show = IsInView(x);
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}
