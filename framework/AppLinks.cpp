/*
 * Keeps the addresses in one function-local static record that the getters and setters share. Most
 * getters return a reference into that record, so a reference held by a caller shows later
 * changes.
 */
#include "framework/AppLinks.h"

namespace {

struct Links {
    std::string storeListing;
    std::string packageId;
    std::string feedbackAddress;
    std::string feedbackSubject = AppLinks::kDefaultFeedbackSubject;
    std::string feedbackBody;
    std::string newsletter;
};

Links& TheLinks() {
    // Built on the first call, so the setters work even during static initialisation elsewhere.
    static Links links;
    return links;
}

}  // namespace

const std::string& AppLinks::StoreListingAddress() { return TheLinks().storeListing; }
void AppLinks::SetStoreListingAddress(std::string address) { TheLinks().storeListing = std::move(address); }
const std::string& AppLinks::PackageId() { return TheLinks().packageId; }
void AppLinks::SetPackageId(std::string id) { TheLinks().packageId = std::move(id); }

std::string AppLinks::StoreAppLink() {
    const std::string& id = PackageId();
    // The empty id is caught here, so a caller gets a full link or nothing, never the bare prefix.
    return id.empty() ? std::string() : "market://details?id=" + id;
}

const std::string& AppLinks::FeedbackAddress() { return TheLinks().feedbackAddress; }
void AppLinks::SetFeedbackAddress(std::string address) { TheLinks().feedbackAddress = std::move(address); }

const std::string& AppLinks::FeedbackSubject() { return TheLinks().feedbackSubject; }
void AppLinks::SetFeedbackSubject(std::string subject) {
    // An empty subject brings the default back, so the getter never returns an empty one.
    TheLinks().feedbackSubject = subject.empty() ? std::string(kDefaultFeedbackSubject) : std::move(subject);
}

const std::string& AppLinks::FeedbackBody() { return TheLinks().feedbackBody; }
void AppLinks::SetFeedbackBody(std::string body) { TheLinks().feedbackBody = std::move(body); }
const std::string& AppLinks::NewsletterPage() { return TheLinks().newsletter; }
void AppLinks::SetNewsletterPage(std::string address) { TheLinks().newsletter = std::move(address); }

// Assigns in place, so references already handed out stay valid.
void AppLinks::ResetForTests() { TheLinks() = Links{}; }
