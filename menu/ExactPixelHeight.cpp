/*
 * Waits one frame after Start and then multiplies the rect's height by a factor taken from
 * reference and screen size. Apply works on the current height, so calling it again scales the
 * already scaled value.
 */
#include "menu/ExactPixelHeight.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void ExactPixelHeight::Start() { StartCoroutine(ApplyNextFrame()); }

engine::Routine ExactPixelHeight::ApplyNextFrame() {
    co_await engine::NextFrame{};
    Apply();
}

void ExactPixelHeight::Apply() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const auto* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>(true);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (!rect || !scaler || width <= 0 || height <= 0) return;
    const engine::Vector2 reference = scaler->referenceResolution();
    // For a reference of 1920 x 1080 on a 960 x 540 screen both ratios are 2, so a height of 100
    // becomes 200.
    const float factor = (reference.y / static_cast<float>(height) + reference.x / static_cast<float>(width)) * 0.5f;
    const engine::Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta({size.x, size.y * factor});
}
