/*
 * Keeps the badge in step with the notification list and slides the button between two x
 * positions. Showing is driven by events, through UpdateNotificationsCount at start and on each
 * OnUpdateData while bound. Hiding is also polled in Update, which covers the icon and its parent
 * as well as the counter.
 */
#include "menu/NotificationsButton.h"

#include <cstdint>
#include <string>

#include "backend/InAppNotificationsManager.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr std::uintptr_t kUpdateTag = 0x1A9B0112;
}

void NotificationsButton::Fields(engine::FieldVisitor& v) {
    MainViewInteractableChildButton::Fields(v);
    v.Field("counterText", counterText);
    v.Field("notificatonIcon", notificatonIcon);
    v.Field("parentNotificatonIcon", parentNotificatonIcon);
    v.Field("defaultXPos", defaultXPos);
}

void NotificationsButton::Start() {
    MainViewInteractableChildButton::Start();
    // Replaces whatever value the Fields entry loaded, so the resting x comes from the layout,
    // read before any slide has moved the button.
    if (auto* rect = GetComponent<engine::RectTransform>()) defaultXPos = rect->anchoredPosition().x;
    if (InAppNotificationsManager::SharedManager()) UpdateNotificationsCount();
}

void NotificationsButton::OnEnable() {
    // The handler holds a Ref instead of a bare pointer, so a call that arrives after the button
    // is gone does nothing.
    if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager())
        manager->OnUpdateData.AddBound(this, kUpdateTag, [self = engine::Ref<NotificationsButton>(this)] {
            if (NotificationsButton* button = self.Get()) button->UpdateNotificationsCount();
        });
}

void NotificationsButton::OnDisable() {
    if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager())
        manager->OnUpdateData.RemoveAllBound(this);
}

void NotificationsButton::UpdateNotificationsCount() {
    InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager();
    const std::size_t count = manager ? manager->GetNotifications().size() : 0;
    engine::Text* counter = counterText.Get();
    if (count > 0) {
        if (counter) {
            counter->SetText(std::to_string(count));
            counter->gameObject()->SetActive(true);
        }
        if (engine::GameObject* icon = notificatonIcon.Get()) icon->SetActive(true);
    } else if (counter) {
        counter->gameObject()->SetActive(false);
    }
}

void NotificationsButton::Update() {
    // Without the manager (a home scene started on its own) there is nothing to show either.
    InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager();
    if (manager && !manager->GetNotifications().empty()) return;
    if (engine::Text* counter = counterText.Get()) counter->gameObject()->SetActive(false);
    if (engine::GameObject* icon = notificatonIcon.Get()) icon->SetActive(false);
    if (engine::GameObject* parent = parentNotificatonIcon.Get()) parent->SetActive(false);
}

// The direction comes from the current x, not from a stored state. With defaultXPos at -120, a
// button at -120 slides to 0 and the next call returns it to -120. isAnimating blocks calls made
// between the two ends, where x would be neither value, and is released when the tween is killed.
void NotificationsButton::Animate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (isAnimating || !rect) return;
    isAnimating = true;
    const float target = rect->anchoredPosition().x == 0.0f ? defaultXPos : 0.0f;
    engine::DOAnchorPosX(rect, target, kSlideSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnKill([self = engine::Ref<NotificationsButton>(this)] {
            if (NotificationsButton* button = self.Get()) button->isAnimating = false;
        });
}
