#include "app/EmbeddedBackend.h"

#include <sys/stat.h>

#include <fstream>

#include "app/AppSettings.h"
#include "platform/devserver/DevServer.h"
#include "platform/devserver/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace app {

namespace {

std::unique_ptr<engine::DevServer>& Server() {
    static std::unique_ptr<engine::DevServer> server;
    return server;
}

// The folder's admin key: read back when present, else made from secure random bytes and saved.
engine::Result<std::string> AdminKey(const std::filesystem::path& folder) {
    const auto file = folder / "admin.key";
    if (auto existing = engine::ReadWholeFile(file); existing.ok() && existing->size() >= 32) return *existing;
    std::string key = engine::SecureRandom::Hex(32);
    if (key.empty()) return engine::Error("the system's random source failed");
    if (auto saved = engine::WriteFileAtomically(file, key); !saved) return engine::Error(saved.error());
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return key;
}

}  // namespace

engine::Status EmbeddedBackend::Start() {
    if (Server()) return engine::Ok();
    const auto folder = engine::Application::PersistentDataPath() / "devserver";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto key = AdminKey(folder);
    if (!key) return engine::Error("EmbeddedBackend: no admin key: " + key.error());

    engine::DevServerSettings settings;
    settings.dataDir = folder;
    settings.adminKey = *key;
    auto server = std::make_unique<engine::DevServer>(settings);
    if (auto started = server->Start(0); !started) return engine::Error("EmbeddedBackend: " + started.error());
    AppSettings::Current().backendUrl = server->baseUrl();
    AppSettings::Current().backendAdminKey = *key;
    engine::Debug::Log("EmbeddedBackend: local backend on " + server->baseUrl());
    Server() = std::move(server);
    return engine::Ok();
}

void EmbeddedBackend::Stop() {
    if (!Server()) return;
    Server()->Stop();
    Server().reset();
}

bool EmbeddedBackend::running() { return Server() != nullptr; }

}  // namespace app
