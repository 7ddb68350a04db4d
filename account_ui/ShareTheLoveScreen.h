#pragma once
// ShareTheLoveScreen: the story menu's share page (router screen ShareTheLove). ShareZorla plays the sound
// and sends "ShareZorlaButtonClicked" (nothing is shared); WriteReview plays it, sends
// "WriteReviewButtonClicked" and opens the store listing page (a deployment setting; logged when unset).
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

class ShareTheLoveScreen : public engine::ScriptBehaviour {
public:
    ShareTheLoveScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> buttonSfx;

    void ShareZorla();
    void WriteReview();
    void ShareURLUsingShareSheet() {}

    void Fields(engine::FieldVisitor& visitor) override;
};
