/*
 * Slides the notifications panel in and out and fills it with one card per notification.
 * InitializeAndSetDefaultPos parks the panel and hands the button a press handler that forwards to
 * OnInteractButtonAction, so the receiver of that action decides whether to open or close. Expand
 * and Collapse share isCollapsed and move the panel, the button and the profile mini view
 * together. Independently of that, the cards are rebuilt at start and on each OnUpdateData while
 * bound.
 */
#include "menu/NotificationsView.h"

#include <cstdint>
#include <vector>

#include "backend/InAppNotificationsManager.h"
#include "framework/OrientationManager.h"
#include "menu/InAppNotification.h"
#include "menu/NotificationsButton.h"
#include "menu/ProfileMiniView.h"
#include "platform/audio/AudioSource.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x1A9B0113;
}

// Starting collapsed lets the first Expand through and makes an earlier Collapse a no-op, so it
// plays no sound and marks nothing as seen.
NotificationsView::NotificationsView() {
    OptOutOfFrameCalls();
    isCollapsed = true;
}

void NotificationsView::Fields(engine::FieldVisitor& v) {
    MainViewInteractableChild::Fields(v);
    v.Field("notificationsButton", notificationsButton);
    v.Field("profileMiniView", profileMiniView);
    v.Field("notificationsContent", notificationsContent);
    v.Field("imageNotificationPrefab", imageNotificationPrefab);
    v.Field("textNotificationPrefab", textNotificationPrefab);
    v.Field("slidingSound", slidingSound);
    v.Field("collapsedYPos", collapsedYPos);
}

void NotificationsView::Start() {
    MainViewInteractableChild::Start();
    PopulateNotifications();
}

// Both subscriptions use this object as their key, which is how OnDisable removes them. The
// orientation event is static and needs no manager check.
void NotificationsView::OnEnable() {
    const engine::Ref<NotificationsView> self(this);
    ZQD::GameOrientaion::OrientationManager::ManageUserProfileBoxState.AddBound(this, kHandlerTag, [self] {
        if (NotificationsView* view = self.Get()) view->Collapse();
    });
    if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager())
        manager->OnUpdateData.AddBound(this, kHandlerTag, [self] {
            if (NotificationsView* view = self.Get()) view->PopulateNotifications();
        });
}

void NotificationsView::OnDisable() {
    ZQD::GameOrientaion::OrientationManager::ManageUserProfileBoxState.RemoveAllBound(this);
    if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager())
        manager->OnUpdateData.RemoveAllBound(this);
}

void NotificationsView::InitializeAndSetDefaultPos() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    auto* rootRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && rootRect) {
        // One root canvas height is the closed position: on a canvas 1080 high the panel waits at
        // y = 1080, and Expand brings it to 0.
        collapsedYPos = rootRect->rect().height;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, collapsedYPos});
    }
    if (NotificationsButton* button = notificationsButton.Get())
        button->Init([self = engine::Ref<NotificationsView>(this)] {
            NotificationsView* view = self.Get();
            // isCollapsed is read at press time, so the receiver gets the state before the change
            // it is about to make.
            if (view && view->OnInteractButtonAction) view->OnInteractButtonAction(view->isCollapsed, view);
        });
}

// Old cards go first, walking from the last index down so that removing a child cannot shift those
// still to be visited. Without a manager the existing cards are left alone.
void NotificationsView::PopulateNotifications() {
    if (!InAppNotificationsManager::SharedManager()) return;
    if (engine::RectTransform* content = notificationsContent.Get())
        for (int i = content->childCount() - 1; i >= 0; --i)
            engine::Object::Destroy(content->GetChild(i)->gameObject());
    StartCoroutine(CreateCards());
}

engine::Routine NotificationsView::CreateCards() {
    InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager();
    if (!manager) co_return;
    // A copy, because the loop is suspended between cards and the manager's list may change
    // meanwhile. The prefab and content references are looked up anew for each card for the same
    // reason.
    const std::vector<InAppNotificationData> items = manager->GetNotifications();
    for (const InAppNotificationData& item : items) {
        InAppNotification* prefab =
            item.imageURL.empty() ? textNotificationPrefab.Get() : imageNotificationPrefab.Get();
        engine::RectTransform* content = notificationsContent.Get();
        if (prefab && content) {
            if (InAppNotification* card = engine::Instantiate(prefab, content)) card->Init(item);
        }
        // Spreads the work over frames: five items are created across five frames instead of in
        // one.
        co_await engine::WaitForEndOfFrame{};
    }
}

void NotificationsView::PlaySlidingSound() {
    if (engine::AudioSource* sound = slidingSound.Get()) sound->Play();
}

// The guard matters because the button's Animate is a toggle: a repeated Expand would replay the
// sound and could send the button back the other way.
void NotificationsView::Expand() {
    if (!isCollapsed) return;
    PlaySlidingSound();
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rect, 0.0f, kSlideSeconds)->SetEase(engine::Ease::Linear);
    if (NotificationsButton* button = notificationsButton.Get()) button->Animate();
    if (ProfileMiniView* mini = profileMiniView.Get()) mini->Show();
    isCollapsed = false;
}

void NotificationsView::Collapse() {
    if (isCollapsed) return;
    PlaySlidingSound();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Items count as seen only once the closing slide completes, and the manager is looked up
        // again then because it may have gone. Without a RectTransform there is no slide to wait
        // for, so they are marked at once.
        engine::DOAnchorPosY(rect, collapsedYPos, kSlideSeconds)->SetEase(engine::Ease::Linear)->OnComplete([] {
            if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager()) manager->MarkSeen();
        });
    } else if (InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager()) {
        manager->MarkSeen();
    }
    if (ProfileMiniView* mini = profileMiniView.Get()) mini->Hide();
    if (NotificationsButton* button = notificationsButton.Get()) button->Animate();
    // Set as soon as the slide starts, not when it ends, so an Expand during the closing slide is
    // accepted.
    isCollapsed = true;
}
