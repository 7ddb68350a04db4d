#pragma once
// OnBoardingElementsAnimation: moves a decorative element of the onboarding slides between its place and
// a displaced place (its place + Offset) as the slides change. The element is "moved" on the pages listed
// in Pages and at home on every other page.
//
// - The element's RectTransform is the one on its own object; without one it logs once and does nothing.
// - Awake takes the anchored position as OriginalPosition (z = 0) and puts the element at once in its
//   StartAs state. Only Offset's x and y are used.
// - Animate(show, force) tweens the anchored position over Duration seconds (default ease, no snapping);
//   asking for the state it is already in does nothing unless forced. A new move kills the running one.
// - It listens to `pager`'s page changes while enabled; OnSliderPageChangedEvent is callable directly too.
// - Main thread only.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {
class PagedScrollView;
class RectTransform;
}  // namespace engine

class OnBoardingElementsAnimation : public engine::ScriptBehaviour {
public:
    OnBoardingElementsAnimation() { OptOutOfFrameCalls(); }

    engine::Vector3 Offset;
    float Duration = 0.3f;
    std::vector<int> Pages;
    bool StartAs = false;
    bool currentState = false;
    engine::Vector3 OriginalPosition;
    engine::Ref<engine::PagedScrollView> pager;

    void OnSliderPageChangedEvent(int current, int previous);
    void Animate(bool show, bool force);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Vector2 Target(bool show) const;

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::PagedScrollView> subscribedPager_;
    engine::Event<int, int>::Token pageToken_ = 0;
};
