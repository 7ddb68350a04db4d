/*
 * Slides a UI element between two fixed places as the pager changes page. Awake records the home
 * place and jumps to the starting state, OnEnable subscribes to the pager, and each page change is
 * turned into a wanted state that Animate tweens to. Awake must run before any move, since both
 * places are derived from the recorded position.
 */
#include "framework/OnBoardingElementsAnimation.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"

void OnBoardingElementsAnimation::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Offset", Offset);
    visitor.Field("Duration", Duration);
    visitor.Field("Pages", Pages);
    visitor.Field("StartAs", StartAs);
    visitor.Field("currentState", currentState);
    visitor.Field("OriginalPosition", OriginalPosition);
    visitor.Field("pager", pager);
}

void OnBoardingElementsAnimation::Awake() {
    rect_ = engine::Ref<engine::RectTransform>(gameObject()->GetComponent<engine::RectTransform>());
    engine::RectTransform* rect = rect_.Get();
    if (!rect) {
        engine::Debug::LogWarning("OnBoardingElementsAnimation: " + gameObject()->name() +
                                  " has no RectTransform; it will not move");
        return;
    }
    // Home is read before the element is displaced. With place (10, 20), Offset (0, -50) and
    // StartAs true, it jumps to (10, -30) while OriginalPosition stays (10, 20).
    const engine::Vector2 place = rect->anchoredPosition();
    OriginalPosition = engine::Vector3{place.x, place.y, 0.0f};
    currentState = StartAs;
    rect->SetAnchoredPosition(Target(currentState));
}

void OnBoardingElementsAnimation::OnEnable() {
    if (engine::PagedScrollView* view = pager.Get()) {
        engine::Ref<OnBoardingElementsAnimation> self(this);
        pageToken_ = view->onPageChanged.Add([self](int current, int previous) {
            if (OnBoardingElementsAnimation* element = self.Get()) element->OnSliderPageChangedEvent(current, previous);
        });
        // Remembers which pager the token belongs to, so OnDisable leaves the right one even if
        // the pager field has changed since.
        subscribedPager_ = pager;
    }
}

void OnBoardingElementsAnimation::OnDisable() {
    if (engine::PagedScrollView* view = subscribedPager_.Get()) view->onPageChanged.Remove(pageToken_);
    subscribedPager_.Reset();
    pageToken_ = 0;
}

void OnBoardingElementsAnimation::OnDestroy() {
    // Stops a running move before its target goes away.
    if (engine::RectTransform* rect = rect_.Get()) engine::Tweens::Kill(rect);
}

engine::Vector2 OnBoardingElementsAnimation::Target(bool show) const {
    return show ? engine::Vector2{OriginalPosition.x + Offset.x, OriginalPosition.y + Offset.y}
                : engine::Vector2{OriginalPosition.x, OriginalPosition.y};
}

void OnBoardingElementsAnimation::OnSliderPageChangedEvent(int current, int /*previous*/) {
    Animate(std::find(Pages.begin(), Pages.end(), current) != Pages.end(), false);
}

void OnBoardingElementsAnimation::Animate(bool show, bool force) {
    if (show == currentState && !force) return;
    // The state is recorded when the move starts, not when it lands, so a repeated request during
    // the tween does not restart it. Targets are absolute, so an interrupted move causes no drift.
    currentState = show;
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    engine::Tweens::Kill(rect);
    engine::DOAnchorPos(rect, Target(show), Duration);
}
