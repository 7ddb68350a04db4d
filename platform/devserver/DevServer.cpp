#include "platform/devserver/DevServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "platform/devserver/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxRequestBytes = 8 * 1024 * 1024;
constexpr std::size_t kContentChunkBytes = 64 * 1024;

std::string ContentType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::map<std::string, std::string, std::less<>> kTypes = {
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".mp3", "audio/mpeg"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".zip", "application/zip"},
    };
    auto it = kTypes.find(extension);
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

bool LooksSecret(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"password", "ticket", "token", "secret", "key", "authorization"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// A file's version as web servers name it: ETag "<mtime hex>-<size hex>" and its Last-Modified date.
struct FileVersion {
    std::string etag;
    std::string lastModified;
};

FileVersion VersionOf(const std::filesystem::path& file, std::uintmax_t size) {
    FileVersion version;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return version;
    const auto nanoseconds = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull +
                             static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    version.etag = fmt::format("\"{:x}-{:x}\"", nanoseconds, size);
    std::tm utc{};
    const std::time_t seconds = info.st_mtim.tv_sec;
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof(text), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    version.lastModified = text;
    return version;
}

// The file under root that a /content/ path names, or empty when it escapes root or is not a file.
std::filesystem::path ResolveContent(const std::filesystem::path& root, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path requested(relative);
    if (requested.empty() || requested.is_absolute() || requested.has_root_name()) return {};
    for (const fs::path& part : requested)
        if (part == "..") return {};
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return {};
    const fs::path file = fs::weakly_canonical(base / requested, error);
    if (error || !fs::is_regular_file(file, error)) return {};
    // A link inside the folder may still point out of it.
    auto [baseEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (baseEnd != base.end()) return {};
    return file;
}

// Every string inside value, placeholders replaced; keys are left alone.
void FillPlaceholders(json& value, const std::vector<std::pair<std::string, std::string>>& placeholders) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (const auto& [placeholder, replacement] : placeholders) {
            for (std::size_t at = text.find(placeholder); at != std::string::npos;
                 at = text.find(placeholder, at + replacement.size()))
                text.replace(at, placeholder.size(), replacement);
        }
        value = std::move(text);
    } else if (value.is_structured()) {
        for (auto& element : value) FillPlaceholders(element, placeholders);
    }
}

Result<json> ReadJsonFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return Error(fmt::format("DevServer: no file {}", file.string()));
    std::ifstream in(file, std::ios::binary);
    auto parsed = JsonText::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!parsed) return Error(fmt::format("DevServer: {}: {}", file.string(), parsed.error()));
    return std::move(*parsed);
}

void SendJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(JsonText::Write(body), "application/json");
}

}  // namespace

const char* DevServerRecordKindName(DevServerRecord::Kind kind) {
    switch (kind) {
        case DevServerRecord::Kind::Log: return "log";
        case DevServerRecord::Kind::MailingForm: return "mailing-form";
        case DevServerRecord::Kind::MailingSubscriber: return "mailing-subscriber";
        case DevServerRecord::Kind::AccountRecovery: return "account-recovery";
    }
    return "unknown";
}

DevServer::DevServer(DevServerSettings settings)
    : settings_(settings), backend_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {
    // An idle keep-alive connection holds Stop() until it times out; keep that short.
    server_->set_keep_alive_timeout(1);
    server_->set_payload_max_length(kMaxRequestBytes);
    SetUpRoutes();
}

DevServer::~DevServer() { Stop(); }

Status DevServer::Start(int port) {
    if (thread_.joinable()) return Error("DevServer: already running");
    if (auto opened = backend_.Open(); !opened) return Error(fmt::format("DevServer: {}", opened.error()));
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return Error("DevServer: could not bind a loopback port");
    } else {
        if (!server_->bind_to_port("127.0.0.1", port))
            return Error(fmt::format("DevServer: could not bind 127.0.0.1:{}", port));
        port_ = port;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!server_->is_running()) {
        Stop();
        return Error("DevServer: the server did not come up");
    }
    if (settings_.smtpEnabled) {
        SmtpReceiverSettings smtpSettings;
        smtpSettings.dataDir = settings_.dataDir;
        smtpSettings.username = settings_.smtpUsername;
        smtpSettings.password = settings_.smtpPassword;
        smtpSettings.clock = settings_.clock;
        auto smtp = std::make_unique<SmtpReceiver>(std::move(smtpSettings));
        if (auto started = smtp->Start(); !started) {
            Stop();
            return Error(fmt::format("DevServer: {}", started.error()));
        }
        smtp_ = std::move(smtp);
    }
    Debug::LogFormat("DevServer: listening on {}", baseUrl());
    return Ok();
}

void DevServer::Stop() {
    if (smtp_) {
        smtp_->Stop();
        smtp_.reset();
    }
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

bool DevServer::running() const { return thread_.joinable() && server_->is_running(); }

int DevServer::smtpPort() const { return smtp_ ? smtp_->port() : 0; }

std::filesystem::path DevServer::smtpCaFile() const { return smtp_ ? smtp_->caFile() : std::filesystem::path(); }

std::vector<SmtpReceivedMail> DevServer::RecordedMail() const {
    return smtp_ ? smtp_->Recorded() : std::vector<SmtpReceivedMail>();
}

std::string DevServer::baseUrl() const { return fmt::format("http://127.0.0.1:{}", port_); }

Status DevServer::LoadTitleData(const nlohmann::json& object) { return backend_.LoadTitleData(object); }

Status DevServer::LoadTitleDataFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file))
        return Error(fmt::format("DevServer: no title data file {}", file.string()));
    std::ifstream in(file, std::ios::binary);
    auto parsed = JsonText::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!parsed) return Error(fmt::format("DevServer: {}: {}", file.string(), parsed.error()));
    return backend_.LoadTitleData(*parsed);
}

Status DevServer::LoadCatalog(const std::string& version, const nlohmann::json& items) {
    return backend_.LoadCatalog(version, items);
}

Status DevServer::LoadCatalogFile(const std::string& version, const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file))
        return Error(fmt::format("DevServer: no catalog file {}", file.string()));
    std::ifstream in(file, std::ios::binary);
    auto parsed = JsonText::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!parsed) return Error(fmt::format("DevServer: {}: {}", file.string(), parsed.error()));
    // A file may hold the bare item list or a GetCatalogItems-style {"Catalog": [...]}.
    if (parsed->is_object() && parsed->contains("Catalog")) return backend_.LoadCatalog(version, (*parsed)["Catalog"]);
    return backend_.LoadCatalog(version, *parsed);
}

Status DevServer::SetPrimaryCatalog(const std::string& version) { return backend_.SetPrimaryCatalog(version); }

void DevServer::ServeContent(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex_);
    contentDir_ = dir;
}

std::filesystem::path DevServer::SampleContentDir() {
    return Application::StreamingAssetsPath().parent_path() / "content";
}

Status DevServer::LoadSampleContent(const std::filesystem::path& contentDir) {
    if (!running())
        return Error("DevServer: start the server before loading the sample content (its URLs name the port)");
    const std::vector<std::pair<std::string, std::string>> placeholders = {
        {"{{BASE_URL}}", baseUrl()}, {"{{SMTP_PORT}}", std::to_string(smtpPort() > 0 ? smtpPort() : kSampleSmtpPort)}};

    auto titleData = ReadJsonFile(contentDir / "title_data.json");
    if (!titleData) return Error(titleData.error());
    FillPlaceholders(*titleData, placeholders);
    if (auto loaded = backend_.LoadTitleData(*titleData); !loaded) return loaded;

    struct CatalogFile {
        const char* version;
        bool required;
    };
    for (const CatalogFile& catalog : {CatalogFile{"Release", true}, CatalogFile{"Dev", false}}) {
        const auto file = contentDir / fmt::format("catalog_{}.json", catalog.version);
        if (!catalog.required && !std::filesystem::exists(file)) {
            Debug::LogFormat("DevServer: no {} in the sample content; catalog '{}' left as it was", file.string(),
                             catalog.version);
            continue;
        }
        auto parsed = ReadJsonFile(file);
        if (!parsed) return Error(parsed.error());
        // Like LoadCatalogFile: the bare item list or a GetCatalogItems-style {"Catalog": [...]}.
        json items = parsed->is_object() && parsed->contains("Catalog") ? (*parsed)["Catalog"] : *parsed;
        FillPlaceholders(items, placeholders);
        if (auto loaded = backend_.LoadCatalog(catalog.version, items); !loaded) return loaded;
    }
    if (auto primary = backend_.SetPrimaryCatalog("Release"); !primary) return primary;

    const auto media = contentDir / "media";
    if (std::filesystem::is_directory(media))
        ServeContent(media);
    else
        Debug::LogWarningFormat("DevServer: no sample media folder {}; /content/ serves nothing new", media.string());
    Debug::LogFormat("DevServer: sample content loaded from {}", contentDir.string());
    return Ok();
}

void DevServer::SetSessionLifetime(std::chrono::seconds lifetime) { backend_.SetSessionLifetime(lifetime); }

void DevServer::SetAdminKey(std::string key) { backend_.SetAdminKey(std::move(key)); }

void DevServer::SetTreatmentAssignment(std::vector<std::string> variants, nlohmann::json variables) {
    backend_.SetTreatmentAssignment(std::move(variants), std::move(variables));
}

Status DevServer::ConfirmContactEmail(const std::string& baseUrl, const std::string& adminKey,
                                      const std::string& email) {
    httplib::Client client(baseUrl);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const httplib::Headers headers{{"X-SecretKey", adminKey}};
    const std::string body = nlohmann::json{{"EmailAddress", email}}.dump();
    auto answer = client.Post("/Dev/ConfirmContactEmail", headers, body, "application/json");
    if (!answer) return Error(fmt::format("the backend at {} did not answer", baseUrl));
    if (answer->status == 200) return {};
    auto parsed = JsonText::Parse(answer->body);
    std::string message = "status " + std::to_string(answer->status);
    if (parsed && parsed->is_object())
        if (auto it = parsed->find("errorMessage"); it != parsed->end() && it->is_string()) message = *it;
    return Error(fmt::format("the address was not confirmed: {}", message));
}

std::vector<DevServerRecord> DevServer::Recorded() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::filesystem::path DevServer::requestsLogPath() const { return settings_.dataDir / "devserver-requests.jsonl"; }

std::string DevServer::NowIso() const {
    const auto now = settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
}

void DevServer::SetUpRoutes() {
    // Registration order is matching order: the fixed paths come before the /<Api>/<Operation> pattern.
    server_->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server_->Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        HandleContent(request, response);
    });
    server_->Post(
        R"(/inputs/([^/]+)/tag/([^/]+)/?)",
        [this](const httplib::Request& request, httplib::Response& response) { HandleLogInput(request, response); });
    server_->Post("/mailing/form", [this](const httplib::Request& request, httplib::Response& response) {
        HandleMailing(request, response, DevServerRecord::Kind::MailingForm);
    });
    server_->Post("/mailing/subscribers", [this](const httplib::Request& request, httplib::Response& response) {
        HandleMailing(request, response, DevServerRecord::Kind::MailingSubscriber);
    });
    // The same two sign-ups on the paths the mailing services use: "<endpoint>/form/submit?formId=N" and
    // "<endpoint>/api/v2/groups/<id>/subscribers".
    server_->Post("/mailing/form/submit", [this](const httplib::Request& request, httplib::Response& response) {
        HandleMailing(request, response, DevServerRecord::Kind::MailingForm);
    });
    server_->Post(R"(/mailing/api/v2/groups/([^/]+)/subscribers)",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      HandleMailing(request, response, DevServerRecord::Kind::MailingSubscriber);
                  });
    server_->Post(R"(/(\w+)/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        HandleOperation(request, response);
    });
}

void DevServer::HandleOperation(const httplib::Request& request, httplib::Response& response) {
    DevBackendCall call;
    call.api = request.matches[1];
    call.operation = request.matches[2];
    call.sessionTicket = request.get_header_value("X-Authorization");
    call.entityToken = request.get_header_value("X-EntityToken");
    call.secretKey = request.get_header_value("X-SecretKey");
    call.body = request.body;
    DevBackendReply reply = backend_.Handle(call);
    // One line per call, so a developer sees the app's logins and fetches; never a ticket, key or body.
    if (!reply.ok())
        Debug::LogFormat("DevServer: {}/{} answered {} ({})", call.api, call.operation, reply.errorName(),
                         reply.httpStatus);
    else
        Debug::LogFormat("DevServer: {}/{} answered OK", call.api, call.operation);
    if (reply.ok() && call.api == "Client" && call.operation == "SendAccountRecoveryEmail") {
        DevServerRecord record;
        record.kind = DevServerRecord::Kind::AccountRecovery;
        record.path = request.path;
        if (auto parsed = JsonText::Parse(request.body); parsed && parsed->is_object()) {
            for (const char* field : {"Email", "EmailTemplateId"})
                if (auto it = parsed->find(field); it != parsed->end() && it->is_string())
                    record.fields[field] = it->get<std::string>();
        }
        Record(std::move(record));
    }
    SendJson(response, reply.httpStatus, reply.body);
}

void DevServer::HandleContent(const httplib::Request& request, httplib::Response& response) {
    std::filesystem::path root;
    {
        std::lock_guard lock(mutex_);
        root = contentDir_;
    }
    const std::filesystem::path file =
        root.empty() ? std::filesystem::path() : ResolveContent(root, request.matches[1]);
    if (file.empty()) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(file, error);
    if (error) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    const auto size = static_cast<std::size_t>(fileSize);
    response.set_header("Accept-Ranges", "bytes");
    const FileVersion version = VersionOf(file, fileSize);
    if (!version.etag.empty()) {
        response.set_header("ETag", version.etag);
        response.set_header("Last-Modified", version.lastModified);
    }
    // If-Range: the rest of the file only while it is still the version the client names; else all of it.
    if (request.has_header("If-Range")) {
        const std::string wanted = request.get_header_value("If-Range");
        if (version.etag.empty() || (wanted != version.etag && wanted != version.lastModified))
            const_cast<httplib::Request&>(request).ranges.clear();
    }

    if (!request.ranges.empty()) {
        // cpp-httplib 0.11.4 sizes a ranged answer from the ranges as the client wrote them, so a range
        // running past the end would promise bytes the file does not have. Resolve each one against
        // the file here and hand back exact, in-bounds ranges.
        httplib::Ranges resolved;
        for (auto [first, last] : request.ranges) {
            const auto length = static_cast<::ssize_t>(size);
            ::ssize_t start = first;
            ::ssize_t end = last;
            if (first < 0 && last < 0) continue;
            if (first < 0) {
                if (last == 0) continue;
                start = std::max<::ssize_t>(0, length - last);
                end = length - 1;
            } else if (last < 0 || last >= length) {
                end = length - 1;
            }
            if (start >= length || start > end) continue;
            resolved.emplace_back(start, end);
        }
        // NOTE: the server owns the Request it passes as const; the ranges are ours to correct.
        auto& ranges = const_cast<httplib::Request&>(request).ranges;
        if (resolved.empty()) {
            ranges.clear();
            response.status = 416;
            response.set_header("Content-Range", fmt::format("bytes */{}", size));
            return;
        }
        ranges = std::move(resolved);
    }

    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    response.set_content_provider(size, ContentType(file),
                                  [stream, size](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // Bounds are checked again: the provider must never read past the file.
                                      if (offset >= size) return false;
                                      const std::size_t count = std::min({length, size - offset, kContentChunkBytes});
                                      std::vector<char> buffer(count);
                                      stream->clear();
                                      stream->seekg(static_cast<std::streamoff>(offset));
                                      if (!stream->read(buffer.data(), static_cast<std::streamsize>(count)))
                                          return false;
                                      return sink.write(buffer.data(), count);
                                  });
}

void DevServer::HandleLogInput(const httplib::Request& request, httplib::Response& response) {
    DevServerRecord record;
    record.kind = DevServerRecord::Kind::Log;
    record.token = request.matches[1];
    record.tag = request.matches[2];
    record.path = fmt::format("/inputs/***/tag/{}", record.tag);
    for (const auto& [name, value] : request.params) record.fields[name] = value;
    for (const auto& [name, file] : request.files) record.fields[name] = file.content;
    if (record.fields.empty()) record.body = request.body;
    Record(std::move(record));
    SendJson(response, 200, json{{"response", "ok"}});
}

void DevServer::HandleMailing(const httplib::Request& request, httplib::Response& response,
                              DevServerRecord::Kind kind) {
    DevServerRecord record;
    record.kind = kind;
    record.path = request.path;
    for (const auto& [name, value] : request.params) record.fields[name] = value;
    for (const auto& [name, file] : request.files) record.fields[name] = file.content;
    if (record.fields.empty() && !request.body.empty()) {
        auto parsed = JsonText::Parse(request.body);
        if (parsed && parsed->is_object()) {
            for (auto it = parsed->begin(); it != parsed->end(); ++it)
                record.fields[it.key()] = it->is_string() ? it->get<std::string>() : JsonText::Write(*it);
        } else {
            record.body = request.body;
        }
    }
    json answer{{"status", "subscribed"}};
    if (auto email = record.fields.find("email_address"); email != record.fields.end())
        answer["email_address"] = email->second;
    else if (auto plain = record.fields.find("email"); plain != record.fields.end())
        answer["email_address"] = plain->second;
    answer["id"] = SecureRandom::Hex(8);
    Record(std::move(record));
    SendJson(response, 200, answer);
}

void DevServer::Record(DevServerRecord record) {
    record.receivedAt = NowIso();
    json line{{"kind", DevServerRecordKindName(record.kind)}, {"path", record.path}, {"receivedAt", record.receivedAt}};
    if (!record.tag.empty()) line["tag"] = record.tag;
    json fields = json::object();
    for (const auto& [name, value] : record.fields) fields[name] = LooksSecret(name) ? "***" : value;
    line["fields"] = std::move(fields);
    if (!record.body.empty()) line["body"] = record.body;

    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
    if (settings_.dataDir.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(settings_.dataDir, error);
    std::ofstream out(requestsLogPath(), std::ios::app | std::ios::binary);
    out << JsonText::Write(line) << '\n';
    if (!out) Debug::LogWarningFormat("DevServer: could not append to {}", requestsLogPath().string());
}

}  // namespace engine
