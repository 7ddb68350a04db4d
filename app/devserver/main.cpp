// zorla-devserver: the local backend as its own process, for tests and for several app instances.
//
//     zorla-devserver --port 8080 --data-dir /tmp/dev [--title-data FILE] [--catalog VERSION=FILE]...
//                     [--admin-key-file FILE] [--content DIR]
//
// Runs until SIGINT or SIGTERM. The admin key is read from a file so it never shows in a process list.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>

#include "platform/devserver/DevServer.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: zorla-devserver --port N --data-dir DIR [--title-data FILE] [--catalog VERSION=FILE]...\n"
                 "                       [--admin-key-file FILE] [--content DIR]\n");
}

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    engine::DevServerSettings settings;
    std::string titleDataFile;
    std::string adminKeyFile;
    std::string contentDir;
    std::vector<std::pair<std::string, std::string>> catalogs;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            Usage();
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "zorla-devserver: %s needs a value\n", flag.c_str());
            Usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::fprintf(stderr, "zorla-devserver: bad port '%s'\n", value.c_str());
                return 2;
            }
            port = static_cast<int>(parsed);
        } else if (flag == "--data-dir") {
            settings.dataDir = value;
        } else if (flag == "--title-data") {
            titleDataFile = value;
        } else if (flag == "--catalog") {
            const auto equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
                std::fprintf(stderr, "zorla-devserver: --catalog wants VERSION=FILE\n");
                return 2;
            }
            catalogs.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (flag == "--admin-key-file") {
            adminKeyFile = value;
        } else if (flag == "--content") {
            contentDir = value;
        } else {
            std::fprintf(stderr, "zorla-devserver: unknown flag %s\n", flag.c_str());
            Usage();
            return 2;
        }
    }
    if (settings.dataDir.empty()) {
        std::fprintf(stderr, "zorla-devserver: --data-dir is required\n");
        Usage();
        return 2;
    }
    if (!adminKeyFile.empty()) {
        std::ifstream in(adminKeyFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "zorla-devserver: cannot read the admin key file\n");
            return 1;
        }
        settings.adminKey = Trimmed(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Signals are blocked before any server thread starts, so they all inherit the mask and the
    // main thread alone takes SIGINT/SIGTERM through sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    engine::DevServer server(settings);
    if (!titleDataFile.empty()) {
        if (auto loaded = server.LoadTitleDataFile(titleDataFile); !loaded) {
            std::fprintf(stderr, "zorla-devserver: %s\n", loaded.error().c_str());
            return 1;
        }
    }
    for (const auto& [version, file] : catalogs) {
        if (auto loaded = server.LoadCatalogFile(version, file); !loaded) {
            std::fprintf(stderr, "zorla-devserver: %s\n", loaded.error().c_str());
            return 1;
        }
    }
    if (!contentDir.empty()) server.ServeContent(contentDir);
    if (auto started = server.Start(port); !started) {
        std::fprintf(stderr, "zorla-devserver: %s\n", started.error().c_str());
        return 1;
    }
    std::printf("zorla-devserver: listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    std::printf("zorla-devserver: stopping\n");
    server.Stop();
    return 0;
}
