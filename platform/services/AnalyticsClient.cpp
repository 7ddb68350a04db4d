/*
 * Picks the default analytics client by endpoint: an empty one selects the local client, any other
 * the HTTP client. Setting an endpoint only stores it; the next Default() call creates or
 * redirects the HTTP client to match.
 */
#include "platform/services/AnalyticsClient.h"

#include <memory>

#include "platform/services/HttpAnalytics.h"
#include "platform/services/LocalAnalytics.h"

namespace engine {

namespace {

struct DefaultClients {
    std::string endpoint;
    LocalAnalytics local;
    // Made on first use: it registers with the frame loop, which must happen on the main thread.
    std::unique_ptr<HttpAnalytics> http;
};

DefaultClients& Clients() {
    static DefaultClients clients;
    return clients;
}

}  // namespace

// A reference kept from before the endpoint was first set still points at the local client, so ask
// again after a change.
AnalyticsClient& AnalyticsClient::Default() {
    DefaultClients& clients = Clients();
    if (clients.endpoint.empty()) return clients.local;
    if (!clients.http)
        clients.http = std::make_unique<HttpAnalytics>(clients.endpoint);
    else if (clients.http->endpoint() != clients.endpoint)
        clients.http->SetEndpoint(clients.endpoint);
    return *clients.http;
}

void AnalyticsClient::SetEndpoint(std::string url) { Clients().endpoint = std::move(url); }

const std::string& AnalyticsClient::Endpoint() { return Clients().endpoint; }

void AnalyticsClient::ResetForTests() {
    DefaultClients& clients = Clients();
    clients.endpoint.clear();
    clients.local.ResetForTests();
    // The HTTP client is reset but not destroyed, so references to it stay valid.
    if (clients.http) clients.http->ResetForTests();
}

}  // namespace engine
