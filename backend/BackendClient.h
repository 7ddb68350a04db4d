#pragma once
// BackendClient: where the app's managers reach the game backend. One client per process, made on first
// use from the current settings (the app sets the local backend's address at start-up, or the one given
// with --backend); tests install their own client or point the settings at a loopback server.
//
// - Configure replaces the settings and drops the current client: calls still in flight on it are
//   dropped (their callbacks never run), so configure before the first call.
// - SetTitleId changes only the title and keeps the session when the title is unchanged.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/services/BackendSettings.h"
#include "platform/services/GameBackendClient.h"

class BackendClient {
public:
    static engine::GameBackendClient& Get();
    static const engine::BackendSettings& settings() { return settings_; }
    static void Configure(engine::BackendSettings settings);
    static void SetTitleId(const std::string& titleId);
    // Tests: a stand-in client (nullptr goes back to the HTTP client of the settings).
    static void Use(std::unique_ptr<engine::GameBackendClient> client);
    static void Reset();

private:
    static inline engine::BackendSettings settings_{};
    static inline std::unique_ptr<engine::GameBackendClient> client_{};
};
