/*
 * Shifts a rect along Offset as a scroll view moves. Awake records the resting position, builds
 * the gradient and subscribes to Scroll; each scroll change then reaches OnScroll, which works
 * from the recorded position, so shifts never add up. OnDestroy ends the subscription.
 */
#include "menu/ScrollRectPositionBased.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

void ScrollRectPositionBased::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Colors", Colors);
    visitor.Field("Offset", Offset);
    visitor.Field("Scroll", Scroll);
}

void ScrollRectPositionBased::Awake() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        const engine::Vector2 position = rect->anchoredPosition();
        OriginalPosition = {position.x, position.y, 0};
    }
    const std::size_t n = Colors.size();
    if (n < 2) {
        engine::Debug::LogWarning("ScrollRectPositionBased: needs at least two colours; the rect stays put");
        return;
    }
    // At least two colours here keeps n - 1 above zero; three colours give keys at 0, 0.5 and 1.
    std::vector<engine::GradientColorKey> keys;
    for (std::size_t i = 0; i < n; ++i) keys.push_back({Colors[i], static_cast<float>(i) / static_cast<float>(n - 1)});
    gradient_.SetKeys(std::move(keys));
    if (engine::ScrollRect* scroll = Scroll.Get()) {
        engine::Ref<ScrollRectPositionBased> self(this);
        token_ = scroll->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (ScrollRectPositionBased* live = self.Get()) live->OnScroll(position.x);
        });
        // Tells OnDestroy that token_ came from AddListener; it stays false when Awake returned
        // early or Scroll was unset.
        subscribed_ = true;
    }
}

void ScrollRectPositionBased::OnDestroy() {
    if (engine::ScrollRect* scroll = Scroll.Get(); scroll && subscribed_) scroll->onValueChanged.RemoveListener(token_);
}

void ScrollRectPositionBased::OnScroll(float horizontal) {
    if (Colors.size() < 2) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    // Only the alpha matters: at a key whose colour has alpha 0.5, an Offset.x of 200 puts the
    // rect 100 to the right of its original x.
    const float alpha = gradient_.Evaluate(horizontal).a;
    rect->SetAnchoredPosition({OriginalPosition.x + Offset.x * alpha, OriginalPosition.y + Offset.y * alpha});
}
