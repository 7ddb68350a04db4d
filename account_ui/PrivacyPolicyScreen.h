#pragma once
// PrivacyPolicyScreen: the story menu's privacy page (router screen PrivacyPolicy). Each time it is
// enabled the scrolled content goes back to the top and the text becomes the privacy text of the remote
// data (empty until one was fetched). Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class RectTransform;
class RichTextLabel;
}  // namespace engine

class PrivacyPolicyScreen : public engine::ScriptBehaviour {
public:
    PrivacyPolicyScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RectTransform> textContent;
    engine::Ref<engine::RichTextLabel> TMP;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
