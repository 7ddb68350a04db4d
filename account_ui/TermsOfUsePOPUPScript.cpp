/*
 * Builds the popup's text once in Start, from the record that the title-data singleton holds at
 * that moment, and hooks up the closing tap. BuildText does the layout from a fixed table and
 * touches no popup state, so it can be called without an instance. A record arriving after Start
 * is not picked up by a popup that is already open.
 */
#include "account_ui/TermsOfUsePOPUPScript.h"

#include <array>
#include <string_view>

#include "account_ui/InfoTextSections.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/GameObject.h"

namespace {

// One row of the layout. body is a pointer to a member of the record, so the table names a field
// without needing a record; BuildText joins the two with record.*section.body. A field given to
// the wrong heading would still compile, as they are all strings.
struct Section {
    std::string_view heading;
    int breaksAfterHeading;
    std::string Termsofuse::*body;
    int breaksAfterBody;
};

// The terms' layout as it has always read; the headings' spelling and trailing spaces are part of it.
constexpr std::array<Section, 15> kSections{{
    {"Information about us : ", 2, &Termsofuse::Informationaboutus, 2},
    {"Billing and payments : ", 2, &Termsofuse::Billingandpayments, 2},
    {"Cancellation : ", 2, &Termsofuse::Cancellation, 2},
    {"Accuracy of information :", 2, &Termsofuse::Accuracyofinformation, 2},
    {"Backups :", 2, &Termsofuse::Backups, 1},
    {"Links to other mobile applications :", 2, &Termsofuse::Linkstoothermobileapplications, 2},
    {"Prohibited uses : ", 1, &Termsofuse::Prohibiteduses, 1},
    {"Intellectual property rights", 1, &Termsofuse::Intellectualpropertyrights, 1},
    {"Trade marks :", 2, &Termsofuse::Trademarks, 2},
    {"Limitation of liability : ", 2, &Termsofuse::Limitationofliability, 1},
    {"Indemnification", 1, &Termsofuse::Indemnification, 1},
    {"Changes and amendments :", 2, &Termsofuse::Changesandamendments, 2},
    {"Acceptance of these terms :", 1, &Termsofuse::Acceptanceoftheseterms, 2},
    {"Applicable law and Jurisdiction :", 2, &Termsofuse::ApplicablelawandJurisdiction, 2},
    {"Contact us :", 2, &Termsofuse::Contactus, 2},
}};

}  // namespace

// Rows are appended in table order. The "Backups :" row, for example, gives the heading, two
// breaks, record.Backups and one break, after which "Links to other mobile applications :"
// follows.
std::string TermsOfUsePOPUPScript::BuildText(const Termsofuse& record) {
    using namespace InfoTextSections;
    std::string text;
    AppendLineBreaks(text, 2);
    // The title section is written apart from the table because it alone gets a bold heading.
    AppendSection(text, Bold("Terms Of Use : "), 2, record.TermsOfUse, 2);
    for (const Section& section : kSections)
        AppendSection(text, section.heading, section.breaksAfterHeading, record.*section.body, section.breaksAfterBody);
    return text;
}

void TermsOfUsePOPUPScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tap", tap);
    visitor.Field("TermsOfUse", TermsOfUse);
}

void TermsOfUsePOPUPScript::showTermsOfUsePopup() {
    if (engine::Button* button = tap.Get()) button->gameObject()->SetActive(true);
}

void TermsOfUsePOPUPScript::Start() {
    if (engine::Button* button = tap.Get())
        button->onClick.AddListener([self = engine::Ref<TermsOfUsePOPUPScript>(this)] {
            // The reference is resolved at the tap, so a tap that comes after the popup is gone
            // does nothing.
            if (TermsOfUsePOPUPScript* alive = self.Get()) engine::Object::Destroy(alive->gameObject());
        });
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    engine::RichTextLabel* label = TermsOfUse.Get();
    if (titleData && titleData->Termsofuse_() && label) label->SetText(BuildText(*titleData->Termsofuse_()));
}
