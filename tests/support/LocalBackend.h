#pragma once
// The local backend as the tests run it: a DevServer on a free loopback port, and the client settings that
// point the app at it (title "ZORLA"). Waiting on answers stays with each test (tests/support/Wait.h).
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/devserver/DevServer.h"
#include "platform/services/BackendSettings.h"

namespace testsupport {

// Client settings for the backend at `baseUrl`: title "ZORLA", at most `timeoutSeconds` of real time per call
// (a guard against a hang; the managers' own time-outs run on the virtual clock).
inline engine::BackendSettings TestBackendSettings(std::string baseUrl, int timeoutSeconds = 5) {
    engine::BackendSettings settings;
    settings.titleId = "ZORLA";
    settings.baseUrl = std::move(baseUrl);
    settings.requestTimeoutSeconds = timeoutSeconds;
    return settings;
}

// Starts a local backend with `settings` (its data in settings.dataDir) on a free port. Null, with the reason
// reported as a test failure, when it does not start.
inline std::unique_ptr<engine::DevServer> StartLocalBackend(engine::DevServerSettings settings) {
    auto server = std::make_unique<engine::DevServer>(std::move(settings));
    auto started = server->Start(0);
    if (!started.ok()) {
        ADD_FAILURE() << "the local backend did not start: " << started.error();
        return nullptr;
    }
    return server;
}

}  // namespace testsupport
