#include "menu/ProfileMiniView.h"

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

void ProfileMiniView::Show() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rect, 0.0f, kSlideSeconds)->SetEase(engine::Ease::Linear);
}

void ProfileMiniView::Hide() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rect, -rect->rect().height, kSlideSeconds)->SetEase(engine::Ease::Linear);
}
