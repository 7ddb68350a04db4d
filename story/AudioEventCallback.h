#pragma once
// AudioEventCallback: on its first frame attaches callback to the start (OnPlay) or end (OnComplete) of
// whatever plays on audio channel Channel; a channel no receiver serves gets nothing.
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/StoryMain.h"

class AudioEventCallback : public engine::ScriptBehaviour {
public:
    AudioEventCallback() { OptOutOfFrameCalls(); }

    std::string Channel;
    AudioCallbackType Type = AudioCallbackType::OnPlay;
    engine::CallList callback{this};

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
