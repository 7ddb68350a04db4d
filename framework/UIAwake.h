#pragma once
// UIAwake: keeps its object alive across scene loads from the moment it wakes.
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"

class UIAwake : public engine::ScriptBehaviour {
public:
    UIAwake() { OptOutOfFrameCalls(); }

protected:
    void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
};
