#pragma once
// IInteractable: a page part whose interaction can be switched on and off from outside (a modifier, a
// puzzle's verdict). SetInteractable(false) means the part no longer reacts to the child until it is
// switched on again; calling it twice with the same value is harmless.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void SetInteractable(bool isTrue) = 0;
};
