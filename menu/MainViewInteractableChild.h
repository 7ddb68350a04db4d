#pragma once
// MainViewInteractableChild: the base of the home screen's collapsible panels. The main view registers its
// click listener (RegisterForClickEvent); a panel reports (isCollapsed, panel) to it when its toggle is
// tapped, and the main view answers with Expand() or Collapse().
//
// - InitializeAndSetDefaultPos() runs at the panel's first frame; a subclass replacing Start calls this
//   base's Start first.
// - The subclass sets isCollapsed's start value in its constructor and keeps it current in Expand/Collapse.
// - Destroying the panel drops the listener.
// - Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RefField.h"

class MainViewInteractableChild : public engine::ScriptBehaviour {
public:
    using InteractAction = std::function<void(bool isCollapsed, MainViewInteractableChild* panel)>;

    bool isCollapsed = false;
    InteractAction OnInteractButtonAction;

    virtual void InitializeAndSetDefaultPos() = 0;
    virtual void Collapse() = 0;
    virtual void Expand() = 0;

    void RegisterForClickEvent(InteractAction callback) { OnInteractButtonAction = std::move(callback); }
    bool IsCollapsed() const { return isCollapsed; }

protected:
    MainViewInteractableChild() = default;

    void Start() override { InitializeAndSetDefaultPos(); }
    void OnDestroy() override { OnInteractButtonAction = nullptr; }
};
