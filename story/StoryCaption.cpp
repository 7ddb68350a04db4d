/*
 * Slides a caption box in and out and keeps its text and voice-over on the same key. Start fixes
 * the two resting heights that Show and Hide tween between, so it has to run before either. Show
 * derives captionKeyIndex from the sequencer; NextCaption and PreviousCaption then shift it, and
 * SetCaptionText and PlayVoiceover both read it through CurrentKey.
 */
#include "story/StoryCaption.h"

#include "platform/engine/GameObject.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"
#include "story/CaptionManager.h"

void StoryCaption::Start() {
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    hidePositionY = transform()->localPosition().y;
    showPositionY = hidePositionY + kShowOffset;
}

std::string StoryCaption::CurrentKey() const {
    if (captionKeyIndex < 0 || captionKeyIndex >= static_cast<int>(captionKeys.size())) return {};
    return captionKeys[static_cast<std::size_t>(captionKeyIndex)];
}

void StoryCaption::Show() {
    engine::DOLocalMoveY(transform(), showPositionY, transitionTime);
    // Undoes a tuck made by OnPointerDown: the image's y goes straight to 0 while the box itself
    // tweens, and x and z stay.
    if (engine::RectTransform* image = captionImageTransform.Get()) {
        engine::Vector3 position = image->transform()->localPosition();
        position.y = 0.0f;
        image->transform()->SetLocalPosition(position);
    }
    const engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    // With firstStep 5 and target step 7 the index is 2. Without a sequencer it is 0 - 5 = -5,
    // which CurrentKey turns into an empty key.
    captionKeyIndex = (sequencer ? sequencer->targetStep() : 0) - firstStep;
    SetCaptionText();
    PlayVoiceover();
}

void StoryCaption::Hide() {
    engine::DOLocalMoveY(transform(), hidePositionY, transitionTime);
    CaptionManager::Instance()->StopVoiceover();
}

void StoryCaption::SetCaptionText() {
    const std::string key = CurrentKey();
    if (engine::TextGraphic* text = captionText.Get())
        text->SetText(key.empty() ? std::string() : CaptionManager::Instance()->GetCaption(key));
}

void StoryCaption::PlayVoiceover() {
    const std::string key = CurrentKey();
    if (key.empty()) return;
    CaptionManager::Instance()->PlayVoiceover("alphabet_" + key);
}

void StoryCaption::NextCaption() {
    // The cast to int comes before the subtraction: on an empty list size() - 1 would wrap round
    // to a huge unsigned value instead of giving -1.
    if (captionKeyIndex >= static_cast<int>(captionKeys.size()) - 1) return;
    ++captionKeyIndex;
    SetCaptionText();
    PlayVoiceover();
}

void StoryCaption::PreviousCaption() {
    if (captionKeyIndex <= 0) return;
    --captionKeyIndex;
    SetCaptionText();
    PlayVoiceover();
}

void StoryCaption::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    const bool wasEnabled = captionEnabled;
    captionEnabled = !captionEnabled;
    if (engine::RectTransform* image = captionImageTransform.Get())
        engine::DOLocalMoveY(image->transform(), wasEnabled ? -kShowOffset : 0.0f, transitionTime);
}

void StoryCaption::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("captionText", captionText);
    visitor.Field("captionImageTransform", captionImageTransform);
    visitor.Field("captionKeys", captionKeys);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("firstStep", firstStep);
    visitor.Field("rectTransform", rectTransform);
}
