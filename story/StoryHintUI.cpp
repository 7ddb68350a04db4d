/*
 * Plays a hint animation on caption events: the trigger methods and the scene's completion event
 * both end in PlayHintAnimation, which does nothing without an animator.
 */
#include "story/StoryHintUI.h"

#include "platform/engine/Debug.h"
#include "platform/render/SpriteRenderer.h"
#include "story/StoryCaptionSmarts.h"

namespace {
constexpr std::uintptr_t kCaptionTag = 1;  // the base's tag, so its OnDestroy removes this handler too
}

void StoryHintUI::Awake() {
    anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Color color = sprite->color();
        color.a = 0.0f;
        sprite->SetColor(color);
    }
}

void StoryHintUI::Start() {
    // This override replaces the base's Start, so the base's has to be called here; the early
    // return below skips just the completion handler.
    SceneCaptionCallbackAuto::Start();
    StoryCaptionSmarts* driver = Driver();
    if (!ShowOnComplete || !driver) return;
    const engine::Ref<StoryHintUI> self(this);
    driver->OnCaptionComplete.AddBound(this, kCaptionTag, [self] {
        if (StoryHintUI* hint = self.Get()) hint->TriggerActionBegin();
    });
}

void StoryHintUI::PlayHintAnimation() {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(kHintState)) {
        engine::Debug::LogError("Overlap animation call");
        return;
    }
    // Layer 0, from normalized time 0, so a later hint plays from its beginning again.
    animator->Play(kHintState, 0, 0.0f);
}

void StoryHintUI::Fields(engine::FieldVisitor& visitor) {
    SceneCaptionCallbackAuto::Fields(visitor);
    visitor.Field("ShowOnComplete", ShowOnComplete);
    visitor.Field("anim", anim);
}
