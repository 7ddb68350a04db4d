#pragma once
// DevServer: the local backend, an HTTP server on 127.0.0.1 that answers the game-backend protocol
// (POST /<Api>/<Operation>, see DevBackend), serves static content files under /content/, and takes
// the log-collection and mailing-list posts, recording what they got.
//
//     DevServer server({.dataDir = folder, .adminKey = key});
//     server.LoadTitleData(json);               // seeding works before or after Start
//     if (auto started = server.Start(0); !started) ...;   // 0: any free port
//     client.SetBaseUrl(server.baseUrl());
//     server.LoadSampleContent(repo / "content"); // after Start: the sample URLs name the port
//
// What a caller must know:
// - Start serves on its own thread pool and returns once the server accepts connections; Stop (and the
//   destructor) waits for requests in flight. Every route is set up in the constructor, so seeding,
//   ServeContent and settings may change while it serves.
// - Its data lives in <dataDir>: devserver.db (SQLite, WAL) and devserver-requests.jsonl, one JSON line
//   per recorded form post. Recorded() gives the same records from memory, for tests.
// - Content paths are confined to the folder given to ServeContent ("..", absolute paths and links
//   out are refused with 404). Range requests are answered with 206 and exact bounds; a range wholly
//   past the end is 416. Like a stock web server, each answer names the file's version with an ETag
//   (modification time and size) and Last-Modified, and a range asked for with an If-Range that names
//   another version gets the whole file (200).
// - Nothing it logs or records holds a password, session ticket, entity token or key: the log token in
//   /inputs/<token>/tag/<tag> is kept in memory only, and form fields whose names look secret are
//   masked in the file.
// - With settings.smtpEnabled, Start also starts an SmtpReceiver (smtpPort(), smtpCaFile()) and fails
//   when it cannot; Stop stops it.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevBackend.h"
#include "platform/devserver/DevServerSettings.h"
#include "platform/devserver/SmtpReceiver.h"
#include "platform/store/Result.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace engine {

// One post to a collection endpoint, as the server got it.
struct DevServerRecord {
    enum class Kind { Log, MailingForm, MailingSubscriber, AccountRecovery };

    Kind kind = Kind::Log;
    std::string path;   // with the log token masked
    std::string token;  // /inputs/<token>/...: memory only, never written out
    std::string tag;
    std::map<std::string, std::string> fields;  // form fields, or the JSON body's top-level values as text
    std::string body;                           // the raw body when it was neither a form nor JSON
    std::string receivedAt;                     // ISO 8601
};

const char* DevServerRecordKindName(DevServerRecord::Kind kind);

class DevServer {
public:
    explicit DevServer(DevServerSettings settings);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Opens the database and listens on 127.0.0.1:port (0 picks a free port). An error when the
    // database cannot be opened, the port cannot be bound, or it is already running.
    Status Start(int port = 0);
    void Stop();
    bool running() const;
    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    Status LoadTitleData(const nlohmann::json& object);
    Status LoadTitleDataFile(const std::filesystem::path& file);
    Status LoadCatalog(const std::string& version, const nlohmann::json& items);
    Status LoadCatalogFile(const std::string& version, const std::filesystem::path& file);
    Status SetPrimaryCatalog(const std::string& version);
    // Files under dir are served at /content/<relative path>. An empty path stops serving content.
    void ServeContent(const std::filesystem::path& dir);

    // The sample content of a content/ folder: title_data.json, catalog_Release.json (made the primary
    // catalog), catalog_Dev.json when present, and <contentDir>/media served at /content/.
    // Placeholders in every text value are filled in as the files load: "{{BASE_URL}}" becomes
    // baseUrl(), "{{SMTP_PORT}}" smtpPort() (kSampleSmtpPort when no SMTP receiver runs). So it needs
    // a started server (an error before Start), and must be called again after a restart on another
    // port. An error names the file that is missing or does not parse; what loaded before it stays.
    Status LoadSampleContent(const std::filesystem::path& contentDir);
    // Where the sample content lives: the content/ folder next to the shipped assets/ (in a checkout,
    // <checkout>/content). The app's embedded backend and zorla-devserver both serve it by default.
    static std::filesystem::path SampleContentDir();
    // Where the sample contact-mail settings point without our SMTP receiver: a mail catcher's usual port.
    static constexpr int kSampleSmtpPort = 2525;

    void SetSessionLifetime(std::chrono::seconds lifetime);
    void SetAdminKey(std::string key);
    void SetTreatmentAssignment(std::vector<std::string> variants, nlohmann::json variables);

    // Confirms a contact address on the backend at baseUrl (Dev/ConfirmContactEmail with the admin key),
    // as the link of the verification mail would: what the driver's confirm-email and
    // "zorla-devserver confirm-email" do. Blocks for at most a few seconds; the error names the refusal.
    static Status ConfirmContactEmail(const std::string& baseUrl, const std::string& adminKey,
                                      const std::string& email);

    std::vector<DevServerRecord> Recorded() const;
    std::filesystem::path requestsLogPath() const;
    std::filesystem::path databasePath() const { return backend_.databasePath(); }

    // The SMTP receiver, while running with smtpEnabled: its port (0 otherwise), the certificate a mail
    // client must trust (empty otherwise) and the mail it took.
    int smtpPort() const;
    std::filesystem::path smtpCaFile() const;
    std::vector<SmtpReceivedMail> RecordedMail() const;

private:
    void SetUpRoutes();
    void HandleOperation(const httplib::Request& request, httplib::Response& response);
    void HandleContent(const httplib::Request& request, httplib::Response& response);
    void HandleLogInput(const httplib::Request& request, httplib::Response& response);
    void HandleMailing(const httplib::Request& request, httplib::Response& response, DevServerRecord::Kind kind);
    void Record(DevServerRecord record);
    std::string NowIso() const;

    DevServerSettings settings_;
    DevBackend backend_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<SmtpReceiver> smtp_;  // set while running with smtpEnabled
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;  // guards contentDir_, records_ and the requests file
    std::filesystem::path contentDir_;
    std::vector<DevServerRecord> records_;
};

}  // namespace engine
