#pragma once
// Policydata: the privacy policy as fixed sections of text, from the title-data key "PrivacyTerms"; the
// privacy-policy screen shows each section under its own heading, in this order. Plain data; read and
// written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>

#include "platform/engine/RefField.h"

struct Policydata {
    std::string PrivacyPolicy;
    std::string CollectionofPersonalInformation;
    std::string CollectionofNonPersonalInformation;
    std::string UseofCollectedInformation;
    std::string BillingandPayments;
    std::string Children;
    std::string Newsletters;
    std::string InformationSecurity;
    std::string DataBreach;
    std::string LegalDisclosure;
    std::string ChangesandAmendments;
    std::string YourRights;
    std::string AcceptanceofThisPolicy;
    std::string ContactUs;

    void Fields(engine::FieldVisitor& v) {
        v.Field("PrivacyPolicy", PrivacyPolicy);
        v.Field("CollectionofPersonalInformation", CollectionofPersonalInformation);
        v.Field("CollectionofNonPersonalInformation", CollectionofNonPersonalInformation);
        v.Field("UseofCollectedInformation", UseofCollectedInformation);
        v.Field("BillingandPayments", BillingandPayments);
        v.Field("Children", Children);
        v.Field("Newsletters", Newsletters);
        v.Field("InformationSecurity", InformationSecurity);
        v.Field("DataBreach", DataBreach);
        v.Field("LegalDisclosure", LegalDisclosure);
        v.Field("ChangesandAmendments", ChangesandAmendments);
        v.Field("YourRights", YourRights);
        v.Field("AcceptanceofThisPolicy", AcceptanceofThisPolicy);
        v.Field("ContactUs", ContactUs);
    }
};
