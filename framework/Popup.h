#pragma once
// Popup: the root component of a popup template ("Popups/<name>" in the built-in resources), shown by
// PopupManager under the scene's popup layer.
//
// - Show activates the object, calls OnShowStart and slides every part of transformsToAnimate in from
//   above or below (showAnimType) over animTime after startDelay; OnShowComplete runs once when all have
//   arrived, or inside Show when there are no parts. The sliding parts (PopupMoveTransform) are made on the
//   first show and reused, so a kHide popup shown again slides from the same rest positions.
// - Hide schedules OnHideStart endDelay seconds later (a delayed call by name, never inside Hide), slides
//   the parts out, then runs DismissCallback and deactivates (kHide) or destroys (kDestroy) the object.
//   With no parts, DismissCallback and the deactivation or destruction happen inside Hide.
// - Destroying the popup for any reason (hidden with kDestroy, a scene unload) first drops DismissCallback,
//   then raises OnDestroyCallback with the popup. So a popup that goes without being hidden never runs its
//   DismissCallback.
// - The framework never calls OnHideComplete or OnBackPressed: popups of this framework ignore the
//   device back key; the template wires its close button to OnClosePressed.
// - A subclass that overrides OnDestroy calls Popup::OnDestroy.
// - Main thread only.
#include <functional>
#include <vector>

#include "framework/PopupMoveTransform.h"
#include "framework/PopupMovementType.h"
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"

class Popup : public engine::ScriptBehaviour {
public:
    using DismissAction = std::function<void()>;

    Popup();

    // Raised with the popup when its object is destroyed (PopupManager listens).
    engine::Event<Popup*> OnDestroyCallback;
    std::vector<engine::Ref<engine::Transform>> transformsToAnimate;
    HideBehaviour hideBehaviour = HideBehaviour::kDestroy;
    PopupMovementType showAnimType = PopupMovementType::kTopToBottom;
    PopupMovementType hideAnimType = PopupMovementType::kTopToBottom;
    float animTime = 0.3f;
    float startDelay = 0.0f;
    float endDelay = 0.0f;
    // The tween library has no flash curves; the nearest accelerate-in / decelerate-out pair stands in.
    engine::Ease showEase = engine::Ease::InQuad;
    engine::Ease hideEase = engine::Ease::OutQuad;
    DismissAction DismissCallback;
    std::vector<engine::Ref<PopupMoveTransform>> movingTransforms;

    void Show();
    void Hide();
    // For the template's close button.
    void OnClosePressed() { Hide(); }
    void SetDismissCallback(DismissAction callback) { DismissCallback = std::move(callback); }

    // Hooks; the base versions do nothing. OnHideStart is called by name (a delayed call).
    virtual void OnShowStart() {}
    virtual void OnShowComplete() {}
    virtual void OnHideStart() {}
    virtual void OnHideComplete() {}
    virtual void OnBackPressed() {}

    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr const char* kHideStartMethod = "OnHideStart";

protected:
    void OnDestroy() override;

private:
    // The moving parts still alive, in array order.
    std::vector<PopupMoveTransform*> LiveMovers() const;
    void FinishHiding();
};
