/*
 * Turns the program's arguments into an options object, then uses that object to bring a server up
 * and fill it with content. Parse walks the arguments once and checks what is required only
 * afterwards, because that depends on whether help or confirm-email was asked for. The admin key
 * file is read last, so during the walk only its path is held. StartServing works from the parsed
 * options and returns at the first step that fails, leaving earlier steps in place.
 */
#include "platform/devserver/DevServerCommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "platform/devserver/DevServer.h"
#include "platform/store/AtomicFile.h"

namespace engine {
namespace {

// from_chars skips no white space and takes no plus sign, and the end check refuses trailing text,
// so "", " 80" and "80a" all give nullopt. "70000" parses as a number but fails the range check.
std::optional<int> ParsePort(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return std::nullopt;
    return value;
}

// Cuts white space from both ends only: for " ab\n" first is 1 and last is 2, so substr(1, 2)
// gives "ab". Text that is all white space gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

Result<DevServerCommandLine> DevServerCommandLine::Parse(const std::vector<std::string>& arguments) {
    DevServerCommandLine options;
    std::filesystem::path adminKeyFile;
    std::size_t first = 0;
    // The command counts only as the very first argument; in a later flag position it is refused
    // as an unknown flag.
    if (!arguments.empty() && arguments[0] == kConfirmEmailCommand) {
        // An address that starts with "--" is taken for a flag, so a forgotten address is reported
        // instead of swallowing "--port".
        if (arguments.size() < 2 || arguments[1].starts_with("--"))
            return Error(fmt::format("{} needs an address", kConfirmEmailCommand));
        options.confirmEmail = arguments[1];
        first = 2;
    }
    for (std::size_t i = first; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Help does not end the walk, so a bad flag after it is still an error.
        if (flag == "--help" || flag == "-h") {
            options.helpRequested = true;
            continue;
        }
        // Checked before the value is fetched, so an unknown last flag is reported as unknown
        // rather than as lacking a value. It also lets the final else below stand for --content; a
        // new flag needs both this list and its own branch.
        if (flag != "--port" && flag != "--data-dir" && flag != "--title-data" && flag != "--catalog" &&
            flag != "--admin-key-file" && flag != "--content")
            return Error(fmt::format("unknown flag {}", flag));
        if (i + 1 >= arguments.size()) return Error(fmt::format("{} needs a value", flag));
        const std::string& value = arguments[++i];
        if (flag == "--port") {
            auto port = ParsePort(value);
            if (!port) return Error(fmt::format("bad port '{}'", value));
            options.port = *port;
        } else if (flag == "--data-dir") {
            options.settings.dataDir = value;
        } else if (flag == "--title-data") {
            options.titleDataFile = value;
        } else if (flag == "--catalog") {
            // Splits at the first '=', so "Release=a=b.json" gives version "Release" and file
            // "a=b.json". "=b.json" and "Release=" are refused.
            const auto equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                return Error("--catalog wants VERSION=FILE");
            options.catalogFiles.push_back({value.substr(0, equals), value.substr(equals + 1)});
        } else if (flag == "--admin-key-file") {
            adminKeyFile = value;
        } else {
            options.contentDir = value;
        }
    }
    // Help returns before the checks for required flags, so it works on its own and reads no key
    // file.
    if (options.helpRequested) return options;
    if (!options.confirmEmail.empty()) {
        // 0 is also the value when --port was not given, and it names no server that could be
        // reached.
        if (options.port == 0)
            return Error(fmt::format("{} needs the --port of the running server", kConfirmEmailCommand));
        if (adminKeyFile.empty()) return Error(fmt::format("{} needs --admin-key-file", kConfirmEmailCommand));
    } else if (options.settings.dataDir.empty()) {
        return Error("--data-dir is required");
    }
    if (!adminKeyFile.empty()) {
        // Trimming matters because a line break at the end of the file would otherwise become part
        // of the key.
        auto key = ReadWholeFile(adminKeyFile);
        if (!key) return Error("cannot read the admin key file");
        options.settings.adminKey = Trimmed(*key);
    }
    return options;
}

std::string DevServerCommandLine::Usage() {
    // This is a format string: its one {} takes the sample folder, and a literal brace added to
    // the text must be doubled.
    return fmt::format(
        "usage: zorla-devserver --port N --data-dir DIR [--title-data FILE] [--catalog VERSION=FILE]...\n"
        "                       [--admin-key-file FILE] [--content DIR]\n"
        "       zorla-devserver confirm-email ADDRESS --port N --admin-key-file FILE\n"
        "\n"
        "  --port N               port on 127.0.0.1 (0, the default: any free port)\n"
        "  --data-dir DIR         folder for the server's database and records (required)\n"
        "  --title-data FILE      title data: a JSON object of keys and values\n"
        "  --catalog VERSION=FILE a catalog version: a JSON list of items (repeatable)\n"
        "  --content DIR          files served under /content/\n"
        "  --admin-key-file FILE  the key Admin calls must present (none: Admin calls are refused)\n"
        "\n"
        "confirm-email marks ADDRESS confirmed on the server running on --port, as the link of its\n"
        "verification mail would (no mail leaves the machine); it needs that server's admin key.\n"
        "\n"
        "With none of --title-data, --catalog and --content the server serves the sample content the\n"
        "app's own backend serves: title data, the Release and Dev catalogs and their media, from\n"
        "{}.\n"
        "Any of the three replaces the sample content with exactly what the flags name.\n",
        DevServer::SampleContentDir().string());
}

bool DevServerCommandLine::NamesContent() const {
    return !titleDataFile.empty() || !catalogFiles.empty() || !contentDir.empty();
}

Status DevServerCommandLine::StartServing(DevServer& server) const {
    // Starting comes first because the sample content's URLs name the port, which with port 0 is
    // known only once the server listens.
    if (auto started = server.Start(port); !started) return started;
    if (!NamesContent()) {
        const auto sample = DevServer::SampleContentDir();
        if (!std::filesystem::is_directory(sample))
            return Error(
                fmt::format("no sample content at {}; name the content with --title-data, --catalog "
                            "or --content",
                            sample.string()));
        return server.LoadSampleContent(sample);
    }
    if (!titleDataFile.empty())
        if (auto loaded = server.LoadTitleDataFile(titleDataFile); !loaded) return loaded;
    for (const CatalogFile& catalog : catalogFiles)
        if (auto loaded = server.LoadCatalogFile(catalog.version, catalog.file); !loaded) return loaded;
    if (!contentDir.empty()) server.ServeContent(contentDir);
    return Ok();
}

}  // namespace engine
