/*
 * Handles the share page's buttons: a review request, an analytics event and the share sheet. The
 * share link is one string for the whole process, which SetShareLink replaces and ShareText
 * appends to the fixed message.
 */
#include "account_ui/ShareLove.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/MailLink.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/StoreReview.h"

namespace {
// Built on first use, so the link can be set or read even during static initialisation.
std::string& shareLink() {
    static std::string link;
    return link;
}

void Track(const char* name) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(AnalyticsEvent(name), true);
}
}  // namespace

ShareLove::ShareLove() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<ShareLove>("LeaveReview", &ShareLove::LeaveReview) &&
        engine::MethodRegistry::Register<ShareLove>("SetShareAnalytic", &ShareLove::SetShareAnalytic) &&
        engine::MethodRegistry::Register<ShareLove>("ShowShareSheet", &ShareLove::ShowShareSheet) &&
        engine::MethodRegistry::Register<ShareLove>("TellAFriendForDesktop", &ShareLove::TellAFriendForDesktop);
    (void)registered;
}

const std::string& ShareLove::ShareLink() { return shareLink(); }
void ShareLove::SetShareLink(std::string link) { shareLink() = std::move(link); }

std::string ShareLove::MyEscapeURL(const std::string& text) { return MailLink::Escape(text); }

// With an empty link the text still ends in the separating space.
std::string ShareLove::ShareText() { return std::string(kShareMessage) + " " + ShareLink(); }

void ShareLove::LeaveReview() {
    Track("WriteReviewButtonClicked");
    // The callback captures nothing, so it does not depend on this object still existing when the
    // result arrives.
    engine::StoreReview::LaunchReview([](const engine::Status& opened) {
        if (!opened) engine::Debug::LogWarning("ShareLove: the store page did not open: " + opened.error());
    });
}

void ShareLove::SetShareAnalytic() { Track("ShareZorlaButtonClicked"); }

void ShareLove::ShowShareSheet() {
    // An empty link only warns; sharing goes ahead with the message alone.
    if (ShareLink().empty()) engine::Debug::LogWarning("ShareLove: no share link is set; the text goes without it");
    engine::ShareSheet::Share(ShareText(), kShareSubject, {}, kShareSubject);
    // No platform test here: the notice appears wherever the reference is set.
    if (engine::GameObject* notice = copiedNotice.Get()) notice->SetActive(true);
}
