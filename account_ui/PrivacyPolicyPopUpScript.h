#pragma once
// PrivacyPolicyPopUpScript: the privacy-policy popup ("PolicyPopUp"). It shows one long rich text built
// from the title-data record "PrivacyTerms" and closes (destroys itself) on a tap anywhere.
//
// - At its first frame it binds `tap` and, when the record has arrived, replaces the text of
//   `PrivacyData` with BuildText(record); a record that never arrived leaves the template's own text.
// - BuildText: two line breaks, then each section as heading, line breaks, member, line breaks, with the
//   headings and counts of the policy's fixed layout (kept as they read, "Changes and Ammendments :"
//   included). A member the record lacks is empty.
// - Main thread only.
#include <string>

#include "backend/Policydata.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"

class PrivacyPolicyPopUpScript : public engine::ScriptBehaviour {
public:
    PrivacyPolicyPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> tap;
    engine::Ref<engine::RichTextLabel> PrivacyData;

    static std::string BuildText(const Policydata& record);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
