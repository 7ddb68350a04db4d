#pragma once
// AnalyticsClient: product analytics as the app calls it. Two implementations: LocalAnalytics (the
// default; one JSON line per event in <PersistentDataPath>/analytics.jsonl, so what was "sent" can be
// read back) and HttpAnalytics (batches posted to an endpoint).
//
//     AnalyticsClient::Default().Identify(account.id);
//     AnalyticsClient::Default().Track("Opened Book", {{"book", "Lion"}, {"page", 3}});
//
// - Default() is the local client unless an endpoint is configured (SetEndpoint), then the HTTP
//   client posting there. Both live for the whole process; switching the endpoint keeps neither's
//   identity in the other.
// - Nothing here fails the caller: a record that cannot be written or posted is logged and dropped.
// - Main thread only.
#include <string>

#include "platform/engine/ResetRegistry.h"
#include "platform/services/AnalyticsValue.h"

namespace engine {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Records an event with the super properties merged in (the event's own properties win).
    virtual void Track(const std::string& event, const AnalyticsProperties& properties = {}) = 0;
    // Later events carry this distinct id.
    virtual void Identify(const std::string& distinctId) = 0;
    // Forgets the distinct id and the super properties (sign-out).
    virtual void Reset() = 0;
    // Sets properties on the identified person.
    virtual void PeopleSet(const AnalyticsProperties& properties) = 0;
    // Adds or replaces properties sent with every later event.
    virtual void RegisterSuperProperties(const AnalyticsProperties& properties) = 0;
    virtual void ClearSuperProperties() = 0;
    // Sends what is waiting now instead of at the end of the frame.
    virtual void Flush() = 0;

    // ---- the app-wide client ----
    static AnalyticsClient& Default();
    // Empty (the default) selects the local client.
    static void SetEndpoint(std::string url);
    static const std::string& Endpoint();
    // Clears the endpoint and resets both app-wide clients (records, identity, queue).
    static void ResetForTests();
};

inline const engine::ResetRegistration registerAnalyticsClientReset{engine::ResetStage::Engine, "AnalyticsClient",
                                                                    &AnalyticsClient::ResetForTests};

}  // namespace engine
