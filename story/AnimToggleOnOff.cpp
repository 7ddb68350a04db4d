#include "story/AnimToggleOnOff.h"

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void AnimToggleOnOff::Awake() {
    spriteRender = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void AnimToggleOnOff::Start() {
    Toggle();
    // Delayed calls are dropped with the component, which ends the blink.
    InvokeRepeating("Toggle", kBlinkSeconds, kBlinkSeconds);
}

void AnimToggleOnOff::Toggle() {
    if (engine::SpriteRenderer* renderer = spriteRender.Get()) renderer->SetEnabled(!renderer->enabled());
}
