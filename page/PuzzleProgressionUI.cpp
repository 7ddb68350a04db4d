/*
 * Moves a panel between two resting heights by drag, by first touch or by reset. Slides go through
 * the Show and Hide lists, to which Start adds the tween, so HidePanel and the end of a drag only
 * raise a list and other listeners hear about it as well. Dragging and ShowPanel write the
 * position directly and raise neither. isHide records which resting place the panel belongs to.
 */
#include "page/PuzzleProgressionUI.h"

#include <algorithm>
#include <cmath>

#include "framework/MPInput.h"
#include "page/PuzzleProgression.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

void PuzzleProgressionUI::Awake() {
    m_transform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (auto* progression = GetComponentInParent<PuzzleProgression>()) {
        const engine::Ref<PuzzleProgressionUI> self(this);
        progression->OnReset.Add([self] {
            if (self) self->ShowPanel();
        });
    }
}

void PuzzleProgressionUI::Start() {
    const engine::Ref<PuzzleProgressionUI> self(this);
    auto slideTo = [self](float y) {
        if (!self || !self->m_transform) return;
        // Stops a slide still under way, since two tweens would otherwise both write the panel's
        // y.
        engine::Tweens::Kill(self->m_transform.Get());
        engine::DOAnchorPosY(self->m_transform.Get(), y, 0.5f);
    };
    Show.AddListener([slideTo] { slideTo(kShownY); });
    Hide.AddListener([slideTo] { slideTo(kHiddenY); });
}

void PuzzleProgressionUI::Update() {
    // isInteractOnce is tested first, so the touch input is no longer polled once the panel has
    // been tucked away by a touch.
    if (isInteractOnce || !HideOnInteract || !MPInput::GetTouchBegan()) return;
    isInteractOnce = true;
    HidePanel();
}

void PuzzleProgressionUI::HidePanel() {
    Hide.Invoke();
    isHide = true;
}

void PuzzleProgressionUI::ShowPanel() {
    engine::RectTransform* rect = m_transform.Get();
    if (!rect) return;
    // Without this a running slide would go on and move the panel away from the position set
    // below.
    engine::Tweens::Kill(rect);
    rect->SetAnchoredPosition({rect->anchoredPosition().x, kShownY});
}

// ---- dragging ----

void PuzzleProgressionUI::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    // Taken in local space, the same space OnEndDrag measures in; anchored and local y need not be
    // equal.
    if (m_transform) yStart = m_transform->localPosition().y;
}

void PuzzleProgressionUI::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* rect = m_transform.Get();
    if (!rect) return;
    // The pointer's step is added in local space and the result is read back as an anchored
    // position, where the limits are defined. If a step brings the anchored y to 10, it is put
    // back to 2.5.
    engine::Vector3 local = rect->localPosition();
    local.y += eventData.delta.y;
    rect->SetLocalPosition(local);
    rect->SetAnchoredPosition({0.0f, std::clamp(rect->anchoredPosition().y, kHiddenY, kShownY)});
}

void PuzzleProgressionUI::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    if (!m_transform) return;
    // Only the distance counts, not the direction. With a Threshold of 20, a shown panel dragged
    // from 2.5 to -27.5 moved 30 and is hidden; a move of exactly 20 springs back. The limits lie
    // 75.5 apart, so Threshold must be below that for a drag to toggle.
    const float moved = std::fabs(m_transform->localPosition().y - yStart);
    if (moved > Threshold) {
        if (isHide) {
            Show.Invoke();
        } else {
            Hide.Invoke();
        }
        isHide = !isHide;
    } else if (isHide) {
        // Raises the list of the state the panel is already in, so listeners can hear Hide or Show
        // without a change of state.
        Hide.Invoke();
    } else {
        Show.Invoke();
    }
}

void PuzzleProgressionUI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Threshold", Threshold);
    visitor.Field("HideOnInteract", HideOnInteract);
    visitor.Field("Hide", Hide);
    visitor.Field("Show", Show);
    visitor.Field("m_transform", m_transform);
    visitor.Field("yStart", yStart);
    visitor.Field("isHide", isHide);
    visitor.Field("isInteractOnce", isInteractOnce);
}

void PuzzleProgressionUI::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<PuzzleProgressionUI>("HidePanel", &PuzzleProgressionUI::HidePanel) &&
        MethodRegistry::Register<PuzzleProgressionUI>("ShowPanel", &PuzzleProgressionUI::ShowPanel);
    (void)registered;
}
