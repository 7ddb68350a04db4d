#pragma once
// Termsofuse: the terms of use as fixed sections of text, from the title-data key "TermsOfUse"; the terms
// screen shows them in this order. Plain data; read and written through RemoteConfigRecord, member names
// exactly as the fields are named.
#include <string>

#include "platform/engine/RefField.h"

struct Termsofuse {
    std::string TermsOfUse;
    std::string Informationaboutus;
    std::string Billingandpayments;
    std::string Cancellation;
    std::string Accuracyofinformation;
    std::string Backups;
    std::string Linkstoothermobileapplications;
    std::string Prohibiteduses;
    std::string Intellectualpropertyrights;
    std::string Trademarks;
    std::string Disclaimerofwarranty;
    std::string Limitationofliability;
    std::string Indemnification;
    std::string Changesandamendments;
    std::string Acceptanceoftheseterms;
    std::string ApplicablelawandJurisdiction;
    std::string Contactus;

    void Fields(engine::FieldVisitor& v) {
        v.Field("TermsOfUse", TermsOfUse);
        v.Field("Informationaboutus", Informationaboutus);
        v.Field("Billingandpayments", Billingandpayments);
        v.Field("Cancellation", Cancellation);
        v.Field("Accuracyofinformation", Accuracyofinformation);
        v.Field("Backups", Backups);
        v.Field("Linkstoothermobileapplications", Linkstoothermobileapplications);
        v.Field("Prohibiteduses", Prohibiteduses);
        v.Field("Intellectualpropertyrights", Intellectualpropertyrights);
        v.Field("Trademarks", Trademarks);
        v.Field("Disclaimerofwarranty", Disclaimerofwarranty);
        v.Field("Limitationofliability", Limitationofliability);
        v.Field("Indemnification", Indemnification);
        v.Field("Changesandamendments", Changesandamendments);
        v.Field("Acceptanceoftheseterms", Acceptanceoftheseterms);
        v.Field("ApplicablelawandJurisdiction", ApplicablelawandJurisdiction);
        v.Field("Contactus", Contactus);
    }
};
