#pragma once
// TermsOfUsePOPUPScript: the terms-of-use popup ("TermsOfUse"). It shows one long rich text built from the
// title-data record "TermsOfUse" and closes (destroys itself) on a tap anywhere.
//
// - At its first frame it binds `tap` and, when the record has arrived, replaces the text of `TermsOfUse`
//   with BuildText(record); a record that never arrived leaves the template's own text.
// - showTermsOfUsePopup activates the tap button's object.
// - BuildText: two line breaks, then each section as heading, line breaks, member, line breaks, with the
//   headings and counts of the terms' fixed layout (kept as they read, "Trade marks :" included). The
//   record's Disclaimerofwarranty is not part of the text. A member the record lacks is empty.
// - Main thread only.
#include <string>

#include "backend/Termsofuse.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"

class TermsOfUsePOPUPScript : public engine::ScriptBehaviour {
public:
    TermsOfUsePOPUPScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> tap;
    engine::Ref<engine::RichTextLabel> TermsOfUse;

    static std::string BuildText(const Termsofuse& record);

    void showTermsOfUsePopup();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
