/*
 * Public calls have identity_ build a record, and Enqueue stores it twice: in recorded_ for
 * inspection and in queue_ for sending. SendBatch empties the queue into one request, which then
 * stays in inFlight_ until a later sweep finds it done. The frame hook drives both steps at the
 * end of a frame. Completion handlers reach back only through self_.
 */
#include "platform/services/HttpAnalytics.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/store/JsonText.h"

namespace engine {

HttpAnalytics::HttpAnalytics(std::string endpoint, int batchSize)
    : endpoint_(std::move(endpoint)), self_(std::make_shared<HttpAnalytics*>(this)) {
    // The initializer list skips batchSize, so the clamp runs here: 0 or -3 becomes 1, and each
    // record is then sent at once.
    SetBatchSize(batchSize);
    // Registered last, when all members exist, because Runtime may call the hook from here on.
    Runtime::Get().AddSystem(&frameHook_);
}

HttpAnalytics::~HttpAnalytics() {
    // Unhook first, so no frame phase reaches the object while it is torn down. self_ itself is
    // still alive during the clear() below, so a handler could lock it; the null stored in it is
    // what turns that handler away.
    Runtime::Get().RemoveSystem(&frameHook_);
    *self_ = nullptr;
    // Releasing the requests aborts them; nothing is delivered afterwards.
    inFlight_.clear();
}

void HttpAnalytics::Track(const std::string& event, const AnalyticsProperties& properties) {
    Enqueue(identity_.MakeEventRecord(event, properties));
}

void HttpAnalytics::Identify(const std::string& distinctId) { identity_.SetDistinctId(distinctId); }

void HttpAnalytics::Reset() { identity_.Reset(); }

void HttpAnalytics::PeopleSet(const AnalyticsProperties& properties) {
    Enqueue(identity_.MakePeopleSetRecord(properties));
}

void HttpAnalytics::RegisterSuperProperties(const AnalyticsProperties& properties) {
    identity_.RegisterSuperProperties(properties);
}

void HttpAnalytics::ClearSuperProperties() { identity_.ClearSuperProperties(); }

void HttpAnalytics::Flush() { SendBatch(); }

std::size_t HttpAnalytics::InFlightCount() const {
    // Answered requests can linger in inFlight_ until the next sweep, so its size alone would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(inFlight_.begin(), inFlight_.end(), [](const auto& request) { return !request->isDone(); }));
}

void HttpAnalytics::ResetForTests() {
    identity_.Reset();
    recorded_.clear();
    failureLogged_ = false;
    DropFrameState();
}

void HttpAnalytics::Enqueue(nlohmann::json record) {
    // The copy must come first, because the next line moves the record away.
    recorded_.push_back(record);
    queue_.push_back(std::move(record));
    // With a batch size of 50, records 1 to 49 only ask for a frame and the 50th sends all of them
    // immediately.
    if (static_cast<int>(queue_.size()) >= batchSize_)
        SendBatch();
    else
        Runtime::Get().RequestFrame();
}

void HttpAnalytics::SendBatch() {
    DropFinishedRequests();
    if (queue_.empty()) return;
    nlohmann::json batch = nlohmann::json::array();
    for (auto& record : queue_) batch.push_back(std::move(record));
    queue_.clear();

    auto request = WebRequest::PostJson(endpoint_, JsonText::Write(batch));
    auto operation = request->SendWebRequest();
    std::weak_ptr<HttpAnalytics*> self = self_;
    std::weak_ptr<WebRequest> weakRequest = request;
    operation->completed.Add([self, weakRequest](AsyncOperation&) {
        auto owner = self.lock();
        auto finished = weakRequest.lock();
        if (!owner || !*owner || !finished) return;
        HttpAnalytics& analytics = **owner;
        if (finished->result() == WebRequest::Result::Success) {
            // A success rearms the warning, so the next outage is logged once again.
            analytics.failureLogged_ = false;
        } else if (!analytics.failureLogged_) {
            analytics.failureLogged_ = true;
            Debug::LogWarning(fmt::format("HttpAnalytics: batch to {} dropped: {}", Url::ForLog(analytics.endpoint_),
                                          finished->error()));
        }
        // The request is released later (DropFinishedRequests): freeing it inside its own completion
        // would free the event being raised.
    });
    inFlight_.push_back(std::move(request));
}

void HttpAnalytics::DropFinishedRequests() {
    // Also runs at the start of SendBatch, even when the queue is empty.
    std::erase_if(inFlight_, [](const auto& request) { return request->isDone(); });
}

void HttpAnalytics::DropFrameState() {
    queue_.clear();
    inFlight_.clear();
}

void HttpAnalytics::FrameHook::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    owner_.SendBatch();
    owner_.DropFinishedRequests();
}

double HttpAnalytics::FrameHook::SecondsUntilDue() const {
    return owner_.queue_.empty() ? std::numeric_limits<double>::infinity() : 0.0;
}

void HttpAnalytics::FrameHook::Reset() { owner_.DropFrameState(); }

}  // namespace engine
