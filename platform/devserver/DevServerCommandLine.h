#pragma once
// DevServerCommandLine: what zorla-devserver is started with, and how it starts serving.
//
//     auto options = DevServerCommandLine::Parse({"--port", "8080", "--data-dir", "/tmp/dev"});
//     if (!options) ...print options.error() and Usage(), exit 2...;
//     DevServer server(options->settings);
//     if (auto serving = options->StartServing(server); !serving) ...;
//
// What a caller must know:
// - Flags take their value as the next argument. --data-dir is required; --port 0 (the default) picks
//   a free port. An unknown flag, a missing or malformed value is an error naming the flag.
// - Content: --title-data FILE, --catalog VERSION=FILE (repeatable) and --content DIR serve exactly
//   what they name. With none of the three the server serves the sample content, the same the app's
//   embedded backend serves (DevServer::SampleContentDir()): a server started with only a port and a
//   folder is never an empty backend. Missing sample content is then an error, not a silent empty start.
// - The admin key is read from --admin-key-file (so it never shows in a process list), trimmed of
//   surrounding white space, and kept in settings.adminKey only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devserver/DevServerSettings.h"
#include "platform/store/Result.h"

namespace engine {

class DevServer;

class DevServerCommandLine {
public:
    struct CatalogFile {
        std::string version;
        std::filesystem::path file;
    };

    int port = 0;
    DevServerSettings settings;
    std::filesystem::path titleDataFile;
    std::vector<CatalogFile> catalogFiles;
    std::filesystem::path contentDir;
    bool helpRequested = false;
    // "confirm-email ADDRESS" as the first two arguments: confirm that contact address on the server
    // already running on --port (its key from --admin-key-file) instead of serving; no --data-dir then.
    static constexpr const char* kConfirmEmailCommand = "confirm-email";
    std::string confirmEmail;

    // The arguments after the program name. Reads the admin key file when one is named.
    static Result<DevServerCommandLine> Parse(const std::vector<std::string>& arguments);
    static std::string Usage();

    // True when any of --title-data, --catalog or --content was given.
    bool NamesContent() const;

    // Starts server on the port and loads the content: the files named, or else the sample content.
    // An error names what could not be started or loaded; the server may then be running and is
    // stopped by its owner.
    Status StartServing(DevServer& server) const;
};

}  // namespace engine
