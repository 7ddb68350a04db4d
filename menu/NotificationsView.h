#pragma once
// NotificationsView: the home screen's notifications panel, which slides down from the top with one card
// per unseen item. A collapsible panel of the main view; its toggle is notificationsButton.
//
// What a caller must know:
// - First frame: it moves out of view above (vertical anchored position = the root canvas's height, kept
//   as collapsedYPos), sets the badge's pressed action to report (isCollapsed, this) to the main view's
//   listener, then builds the cards.
// - PopulateNotifications(): destroys every child of notificationsContent and creates one card per item of
//   the manager's list (as it was when called), one a frame: from imageNotificationPrefab when the item has
//   an imageURL, else from textNotificationPrefab. Without a manager it does nothing.
// - Expand() (only when collapsed) and Collapse() (only when open) slide the panel, the profile mini view
//   and the badge over 0.25 s, linear. When the closing slide has ended every listed item is marked seen
//   (InAppNotificationsManager::MarkSeen), which empties the list, so the cards go and the badge hides.
// - While enabled it collapses on the orientation manager's ManageUserProfileBoxState and rebuilds the cards
//   on the manager's OnUpdateData (when the manager exists).
// - Needs a RectTransform on its object, under a Canvas. Main thread only.
#include "menu/MainViewInteractableChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class AudioSource;
}
class InAppNotification;
class NotificationsButton;
class ProfileMiniView;

class NotificationsView : public MainViewInteractableChild {
public:
    static constexpr float kSlideSeconds = 0.25f;

    engine::Ref<NotificationsButton> notificationsButton;
    engine::Ref<ProfileMiniView> profileMiniView;
    engine::Ref<engine::RectTransform> notificationsContent;
    engine::Ref<InAppNotification> imageNotificationPrefab;
    engine::Ref<InAppNotification> textNotificationPrefab;
    engine::Ref<engine::AudioSource> slidingSound;
    float collapsedYPos = 0.0f;

    NotificationsView();

    void Fields(engine::FieldVisitor& v) override;

    void InitializeAndSetDefaultPos() override;
    void PopulateNotifications();
    void Expand() override;
    void Collapse() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CreateCards();
    void PlaySlidingSound();
};
