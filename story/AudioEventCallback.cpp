/*
 * Subscribes a configurable call list to an audio channel through StoryMain; the handler holds a
 * Ref instead of a bare pointer, so it goes quiet once the component is destroyed.
 */
#include "story/AudioEventCallback.h"

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

void AudioEventCallback::Start() {
    const engine::Ref<AudioEventCallback> self(this);
    StoryMain::Instance()->AddCallback(Channel, Type, [self] {
        if (AudioEventCallback* owner = self.Get()) owner->callback.Invoke();
    });
}

void AudioEventCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
    visitor.Field("Type", Type);
    visitor.Field("callback", callback);
}
