#pragma once
// AppLinks: the addresses of the deployment that the settings and review screens open: the app's store
// listing page, its package id (for the store's app link), the feedback mailbox with the feedback mail's
// subject and body, and the newsletter sign-up page. The support mailbox stays with MailLink.
//
// - Each is a deployment setting (the app reads ZORLA_STORE_LISTING_URL, ZORLA_PACKAGE_ID,
//   ZORLA_FEEDBACK_EMAIL, ZORLA_FEEDBACK_SUBJECT, ZORLA_FEEDBACK_BODY and ZORLA_NEWSLETTER_URL at start-up);
//   an address that is not set is empty and whoever would open it logs that it is missing.
// - FeedbackSubject() is "Feedback about Zorla Stories" until set; FeedbackBody() is empty until set, and
//   the feedback popup then writes the device details instead.
// - StoreAppLink() is "market://details?id=" + the package id; empty while no package id is set.
// - Main thread only.
#include <string>

#include "platform/engine/ResetRegistry.h"

class AppLinks {
public:
    AppLinks() = delete;

    static constexpr const char* kDefaultFeedbackSubject = "Feedback about Zorla Stories";

    static const std::string& StoreListingAddress();
    static void SetStoreListingAddress(std::string address);
    static const std::string& PackageId();
    static void SetPackageId(std::string id);
    static std::string StoreAppLink();
    static const std::string& FeedbackAddress();
    static void SetFeedbackAddress(std::string address);
    static const std::string& FeedbackSubject();
    static void SetFeedbackSubject(std::string subject);
    static const std::string& FeedbackBody();
    static void SetFeedbackBody(std::string body);
    static const std::string& NewsletterPage();
    static void SetNewsletterPage(std::string address);

    static void ResetForTests();
};

inline const engine::ResetRegistration registerAppLinksReset{engine::ResetStage::AppManagers, "AppLinks",
                                                             &AppLinks::ResetForTests};
