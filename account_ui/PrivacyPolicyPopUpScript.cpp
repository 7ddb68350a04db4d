/*
 * Builds the whole policy as one string from a fixed table of headings and record members, then
 * puts it in the label once, at the first frame. The table alone sets order and spacing, so a new
 * section needs only a new row and a larger array size. A record that arrives after that frame is
 * not picked up by an open popup.
 */
#include "account_ui/PrivacyPolicyPopUpScript.h"

#include <array>
#include <string_view>

#include "account_ui/InfoTextSections.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/GameObject.h"

namespace {

// One row of the layout. The heading is a view, so it must point at text that outlives the table,
// as string literals do.
struct Section {
    std::string_view heading;
    int breaksAfterHeading;
    // A pointer to member names the field without needing a record, which lets the table be
    // constexpr; BuildText applies it to the record it is given.
    std::string Policydata::*body;
    int breaksAfterBody;
};

// The policy's layout as it has always read; the spelling of the headings is part of it.
constexpr std::array<Section, 13> kSections{{
    {"Collection Of Personal Information :", 2, &Policydata::CollectionofPersonalInformation, 2},
    {"Collection Of Non Personal Information :", 2, &Policydata::CollectionofNonPersonalInformation, 2},
    {"Use of collected information :", 2, &Policydata::UseofCollectedInformation, 2},
    {"Billing and Payments :", 2, &Policydata::BillingandPayments, 2},
    {"Children :", 2, &Policydata::Children, 2},
    {"Newsletters :", 2, &Policydata::Newsletters, 2},
    {"Information Security :", 1, &Policydata::InformationSecurity, 1},
    {"Data Breach", 1, &Policydata::DataBreach, 2},
    {"Legal Disclosure :", 2, &Policydata::LegalDisclosure, 2},
    {"Changes and Ammendments :", 1, &Policydata::ChangesandAmendments, 1},
    {"Your Rights", 1, &Policydata::YourRights, 2},
    {"Acceptance of this Policy :", 2, &Policydata::AcceptanceofThisPolicy, 2},
    {"Contact Us :", 2, &Policydata::ContactUs, 1},
}};

}  // namespace

std::string PrivacyPolicyPopUpScript::BuildText(const Policydata& record) {
    using namespace InfoTextSections;
    std::string text;
    AppendLineBreaks(text, 2);
    // The title stands outside the table because its heading is made bold at run time, which a
    // constexpr row of plain views cannot hold.
    AppendSection(text, Bold("Privacy Policy : "), 2, record.PrivacyPolicy, 2);
    // For the "Children :" row this adds the heading, two line breaks, record.Children and two
    // more line breaks.
    for (const Section& section : kSections)
        AppendSection(text, section.heading, section.breaksAfterHeading, record.*section.body, section.breaksAfterBody);
    return text;
}

void PrivacyPolicyPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tap", tap);
    visitor.Field("PrivacyData", PrivacyData);
}

void PrivacyPolicyPopUpScript::Start() {
    if (engine::Button* button = tap.Get())
        button->onClick.AddListener([self = engine::Ref<PrivacyPolicyPopUpScript>(this)] {
            if (PrivacyPolicyPopUpScript* alive = self.Get()) engine::Object::Destroy(alive->gameObject());
        });
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    engine::RichTextLabel* label = PrivacyData.Get();
    // The manager, the record and the label are all needed; if one is absent, the label is left
    // untouched.
    if (titleData && titleData->PolicyData_() && label) label->SetText(BuildText(*titleData->PolicyData_()));
}
