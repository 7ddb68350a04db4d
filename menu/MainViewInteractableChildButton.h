#pragma once
// MainViewInteractableChildButton: the base of a home-screen panel's toggle button. A tap calls
// OnPressedAction (set by the panel through Init, or assigned), except while the button's own slide runs
// (isAnimating, kept by the subclass's Animate()).
//
// - Needs an engine::Button on its object (QXButton); a subclass replacing Start or OnDestroy calls this
//   base's. Destroying it drops OnPressedAction.
// - Main thread only.
#include <functional>
#include <utility>

#include "framework/QXButton.h"

class MainViewInteractableChildButton : public QXButton {
public:
    std::function<void()> OnPressedAction;
    bool isAnimating = false;

    void Init(std::function<void()> action) { OnPressedAction = std::move(action); }
    virtual void Animate() = 0;

    void OnButtonPressed() override {
        if (isAnimating || !OnPressedAction) return;
        // A copy: the action may replace itself.
        std::function<void()> action = OnPressedAction;
        action();
    }

protected:
    MainViewInteractableChildButton() = default;

    void OnDestroy() override {
        QXButton::OnDestroy();
        OnPressedAction = nullptr;
    }
};
