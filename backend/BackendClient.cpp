/*
 * Builds the backend client lazily from the stored settings; changing those settings drops it, so
 * the next Get builds another.
 */
#include "backend/BackendClient.h"

#include "platform/services/HttpGameBackend.h"

engine::GameBackendClient& BackendClient::Get() {
    if (!client_) client_ = std::make_unique<engine::HttpGameBackend>(settings_);
    return *client_;
}

void BackendClient::Configure(engine::BackendSettings settings) {
    settings_ = std::move(settings);
    client_.reset();
}

void BackendClient::SetTitleId(const std::string& titleId) {
    if (settings_.titleId == titleId) return;
    settings_.titleId = titleId;
    client_.reset();
}

// An installed client lasts only until Configure, Reset or a changed title drops it.
void BackendClient::Use(std::unique_ptr<engine::GameBackendClient> client) { client_ = std::move(client); }

void BackendClient::Reset() {
    settings_ = {};
    client_.reset();
}
