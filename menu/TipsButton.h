#pragma once
// TipsButton: the tips occupant of the stories page's news-or-tips slot. When enabled it shows a random
// tip; a click plays audioClip, shows the next tip and sends "TipsButtonClicked" (queueable).
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class RichTextLabel;
}  // namespace engine

class TipsButton : public engine::ScriptBehaviour {
public:
    TipsButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RichTextLabel> tipsText;
    engine::Ref<engine::AudioClip> audioClip;

    void OnClick();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
