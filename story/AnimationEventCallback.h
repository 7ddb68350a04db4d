#pragma once
// AnimationEventCallback: on its first frame attaches callback to the start (OnPlay) or end (OnComplete) of
// whatever plays on animation channel Channel; a channel no broadcasting PlayAnimationAndAudio added gets
// nothing.
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/StoryMain.h"

class AnimationEventCallback : public engine::ScriptBehaviour {
public:
    AnimationEventCallback() { OptOutOfFrameCalls(); }

    std::string Channel;
    AnimationCallbackType Type = AnimationCallbackType::OnPlay;
    engine::CallList callback{this};

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
