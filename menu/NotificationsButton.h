#pragma once
// NotificationsButton: the home screen's notifications badge, the toggle of the notifications panel.
//
// - counterText shows the number of unseen items; with none, the object holding counterText, notificatonIcon
//   and (when set) parentNotificatonIcon are hidden, checked every frame while the manager's list is empty
//   or there is no manager (a home scene started on its own).
// - It follows InAppNotificationsManager::OnUpdateData while enabled (when the manager exists).
// - Animate(): slides the button horizontally over 0.25 s, linear: to defaultXPos (its position at its
//   first frame) when it stands at x = 0, to x = 0 otherwise; ignored while a slide runs.
// - Needs an engine::Button and a RectTransform on its object.
// - Main thread only.
#include "menu/MainViewInteractableChildButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Text.h"

class NotificationsButton : public MainViewInteractableChildButton {
public:
    static constexpr float kSlideSeconds = 0.25f;

    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::GameObject> notificatonIcon;
    engine::Ref<engine::GameObject> parentNotificatonIcon;
    float defaultXPos = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateNotificationsCount();
    void Animate() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
