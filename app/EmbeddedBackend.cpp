#include "app/EmbeddedBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include <fstream>
#include <string>

#include <fmt/format.h>

#include "app/AppSettings.h"
#include "platform/devserver/DevServer.h"
#include "platform/devserver/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace app {

namespace {

constexpr const char* kSmtpUsername = "zorla-app";

std::unique_ptr<engine::DevServer>& Server() {
    static std::unique_ptr<engine::DevServer> server;
    return server;
}

// A secret of the folder (the admin key, the mail login): read back when present, else made from secure
// random bytes and saved in an owner-only file.
engine::Result<std::string> FolderSecret(const std::filesystem::path& folder, const char* name) {
    const auto file = folder / name;
    if (auto existing = engine::ReadWholeFile(file); existing.ok() && existing->size() >= 32) return *existing;
    std::string key = engine::SecureRandom::Hex(32);
    if (key.empty()) return engine::Error("the system's random source failed");
    if (auto saved = engine::WriteFileAtomically(file, key); !saved) return engine::Error(saved.error());
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return key;
}

// The port of the folder's previous start, when one was saved (0 otherwise).
int SavedPort(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text.ok()) return 0;
    try {
        const int port = std::stoi(*text);
        return port > 1024 && port < 65536 ? port : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Whether nobody serves on the loopback port. The server's own sockets share ports (SO_REUSEPORT), so its
// bind alone would also succeed beside another app's backend: a server that answers a connection there
// means taken (connections of the previous start still winding down do not).
bool PortFree(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return !answered;
}

}  // namespace

engine::Status EmbeddedBackend::Start() {
    if (Server()) return engine::Ok();
    const auto folder = engine::Application::PersistentDataPath() / "devserver";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto key = FolderSecret(folder, "admin.key");
    if (!key) return engine::Error("EmbeddedBackend: no admin key: " + key.error());
    // The mail login has a secret of its own: whoever can send mail must not hold the admin key.
    auto mailPassword = FolderSecret(folder, "smtp.key");
    if (!mailPassword) return engine::Error("EmbeddedBackend: no mail password: " + mailPassword.error());

    engine::DevServerSettings settings;
    settings.dataDir = folder;
    settings.adminKey = *key;
    // The local mail server takes the app's contact mail.
    settings.smtpEnabled = true;
    settings.smtpUsername = kSmtpUsername;
    settings.smtpPassword = *mailPassword;
    // The same port as on the folder's previous start when it is free: content bundles are cached by their
    // address, so a story downloaded on an earlier start still reads as downloaded.
    const auto portFile = folder / "port";
    auto server = std::make_unique<engine::DevServer>(settings);
    if (const int previous = SavedPort(portFile); previous == 0 || !PortFree(previous) || !server->Start(previous)) {
        if (previous != 0) {
            engine::Debug::LogWarning(
                fmt::format("EmbeddedBackend: port {} of the previous start is taken; using another", previous));
            server = std::make_unique<engine::DevServer>(settings);
        }
        if (auto started = server->Start(0); !started) return engine::Error("EmbeddedBackend: " + started.error());
    }
    if (auto saved = engine::WriteFileAtomically(portFile, std::to_string(server->port())); !saved)
        engine::Debug::LogWarning("EmbeddedBackend: could not save the port: " + saved.error());
    // The repo's content/ folder sits next to assets/. Without it the backend still runs, just empty.
    const auto content = engine::DevServer::SampleContentDir();
    if (!std::filesystem::is_directory(content))
        engine::Debug::LogWarning("EmbeddedBackend: no sample content at " + content.string() + "; serving none");
    else if (auto loaded = server->LoadSampleContent(content); !loaded)
        engine::Debug::LogWarning("EmbeddedBackend: sample content not loaded: " + loaded.error());
    AppSettings::Current().backendUrl = server->baseUrl();
    AppSettings::Current().backendAdminKey = *key;
    AppSettings::Current().smtpPort = server->smtpPort();
    AppSettings::Current().smtpCaFile = server->smtpCaFile();
    AppSettings::Current().smtpUsername = kSmtpUsername;
    AppSettings::Current().smtpPassword = *mailPassword;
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
