/*
 * Hooks a configurable call list onto an animation channel through StoryMain; the stored handler
 * looks its component up through a Ref, so events after its destruction do nothing.
 */
#include "story/AnimationEventCallback.h"

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

void AnimationEventCallback::Start() {
    const engine::Ref<AnimationEventCallback> self(this);
    StoryMain::Instance()->AddAnimationCallback(Channel, Type, [self] {
        if (AnimationEventCallback* owner = self.Get()) owner->callback.Invoke();
    });
}

void AnimationEventCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
    visitor.Field("Type", Type);
    visitor.Field("callback", callback);
}
