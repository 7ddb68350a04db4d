#pragma once
// AnimToggleOnOff: a blink. From its first frame on it inverts the enabled state of the sprite renderer on
// its object at once and then every second, for as long as the component lives. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class SpriteRenderer;
}

class AnimToggleOnOff : public engine::ScriptBehaviour {
public:
    static constexpr float kBlinkSeconds = 1.0f;

    AnimToggleOnOff() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> spriteRender;

    void Toggle();

protected:
    void Awake() override;
    void Start() override;
};
