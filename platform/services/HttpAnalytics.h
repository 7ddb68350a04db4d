#pragma once
// HttpAnalytics: analytics records (the same ones LocalAnalytics writes, see AnalyticsIdentity) posted
// as a JSON array to an endpoint, one POST per batch.
//
// - Batching: records wait in a queue and go out at the end of the frame they were made in, or as soon
//   as batchSize() of them are waiting, or on Flush(). While records wait, the system asks for a frame
//   (SecondsUntilDue 0), so an idle app still sends them.
// - A batch that fails (no connection, HTTP error) is dropped, not retried; the first failure is logged
//   as one warning (besides WebRequest's own line per failed request), and later ones stay quiet until
//   a batch gets through again. Bodies are never logged.
// - Its frame hook is a FrameSystem registered with Runtime on construction (so construct it on the
//   main thread) and removed on destruction. Runtime::Get().Reset() drops waiting records and batches
//   in flight; the identity and the endpoint stay.
// - Recorded(): every record made since ResetForTests(), sent or not, for tests.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Runtime.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AnalyticsIdentity.h"

namespace engine {

class WebRequest;

class HttpAnalytics final : public AnalyticsClient {
public:
    static constexpr int kDefaultBatchSize = 50;

    explicit HttpAnalytics(std::string endpoint, int batchSize = kDefaultBatchSize);
    ~HttpAnalytics() override;
    HttpAnalytics(const HttpAnalytics&) = delete;
    HttpAnalytics& operator=(const HttpAnalytics&) = delete;

    void Track(const std::string& event, const AnalyticsProperties& properties = {}) override;
    void Identify(const std::string& distinctId) override;
    void Reset() override;
    void PeopleSet(const AnalyticsProperties& properties) override;
    void RegisterSuperProperties(const AnalyticsProperties& properties) override;
    void ClearSuperProperties() override;
    void Flush() override;

    const std::string& endpoint() const { return endpoint_; }
    void SetEndpoint(std::string endpoint) { endpoint_ = std::move(endpoint); }
    int batchSize() const { return batchSize_; }
    // Less than 1 becomes 1.
    void SetBatchSize(int batchSize) { batchSize_ = batchSize < 1 ? 1 : batchSize; }

    const AnalyticsIdentity& identity() const { return identity_; }
    const std::vector<nlohmann::json>& Recorded() const { return recorded_; }
    // Records waiting for the next batch.
    std::size_t QueuedCount() const { return queue_.size(); }
    // Batches posted and not yet answered.
    std::size_t InFlightCount() const;
    // Identity, records, queue and batches in flight; keeps the endpoint.
    void ResetForTests();

private:
    // The frame loop's view of this client. A member rather than a base: FrameSystem::Reset (drop frame
    // state) and AnalyticsClient::Reset (forget the user) share a signature but not a meaning.
    class FrameHook final : public FrameSystem {
    public:
        explicit FrameHook(HttpAnalytics& owner) : owner_(owner) {}
        void OnPhase(FramePhase phase) override;
        double SecondsUntilDue() const override;
        void Reset() override;

    private:
        HttpAnalytics& owner_;
    };

    void Enqueue(nlohmann::json record);
    void SendBatch();
    void DropFinishedRequests();
    void DropFrameState();

    std::string endpoint_;
    int batchSize_ = kDefaultBatchSize;
    AnalyticsIdentity identity_;
    std::vector<nlohmann::json> recorded_;
    std::vector<nlohmann::json> queue_;
    std::vector<std::shared_ptr<WebRequest>> inFlight_;
    bool failureLogged_ = false;
    FrameHook frameHook_{*this};
    // Completion handlers hold a weak copy, so an answer arriving after destruction touches nothing.
    std::shared_ptr<HttpAnalytics*> self_;
};

}  // namespace engine
