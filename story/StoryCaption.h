#pragma once
// StoryCaption: a simple caption box driven by scene buttons: captionKeys[i] is the caption of step
// firstStep + i; its text comes from CaptionManager by that key and its voice-over is the clip
// "alphabet_<key>".
//
// - First frame: the box's hidden position is where it stands; it shows 150 units higher.
// - Show slides it up, takes the key of the sequencer's target step and plays it; Hide slides it down and
//   stops the voice-over. Next/PreviousCaption move one key and do nothing at the ends.
// - A step outside the keys shows the empty text and plays nothing.
// - A tap tucks the caption image away (or brings it back).
// - Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class TextGraphic;
}  // namespace engine

class StoryCaption : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    static constexpr float kShowOffset = 150.0f;

    StoryCaption() { OptOutOfFrameCalls(); }

    engine::Ref<engine::TextGraphic> captionText;
    engine::Ref<engine::RectTransform> captionImageTransform;
    std::vector<std::string> captionKeys;
    float transitionTime = 0.5f;
    std::int32_t firstStep = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    float hidePositionY = 0.0f;
    float showPositionY = 0.0f;
    std::int32_t captionKeyIndex = 0;
    bool captionEnabled = true;

    void Show();
    void Hide();
    void NextCaption();
    void PreviousCaption();
    void SetCaptionText();
    void PlayVoiceover();
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    // The current key; empty when the index lies outside the keys.
    std::string CurrentKey() const;
};
