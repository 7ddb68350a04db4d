#pragma once
// FAQPopUpScript: the FAQ panel of the settings screen. It shows one long rich text built from the
// title-data record "FAQ" and closes on a tap anywhere (the full-screen `tap` button).
//
// - At its first frame it binds `tap` and, when the record has arrived, replaces the text of `FAQData`
//   with BuildText(record); a record that never arrived leaves the panel's own text.
// - The panel lives in its scene and the settings row opens it by activating it again, so closing hides
//   the object rather than destroying it.
// - BuildText: two line breaks, the bold headings "FAQ Copy : " and "Frequently Asked Questions : ", then
//   the twenty questions and answers in order (one line break after Question12, two after every other
//   question and answer), then LastText and Greetings, each followed by one line break. Empty members keep
//   their line breaks.
// - Main thread only.
#include <string>

#include "backend/FAQData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"

class FAQPopUpScript : public engine::ScriptBehaviour {
public:
    FAQPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> tap;
    engine::Ref<engine::RichTextLabel> FAQData;

    static std::string BuildText(const ::FAQData& record);

    void Close();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
