// zorla-devserver: the local backend as its own process, for tests and for several app instances.
//
//     zorla-devserver --port 8080 --data-dir /tmp/dev [--title-data FILE] [--catalog VERSION=FILE]...
//                     [--admin-key-file FILE] [--content DIR]
//     zorla-devserver confirm-email ADDRESS --port 8080 --admin-key-file FILE
//
// With no content flags it serves the sample content, as the app's embedded backend does (see
// DevServerCommandLine). Runs until SIGINT or SIGTERM. The admin key is read from a file so it never
// shows in a process list.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <pthread.h>

#include "platform/devserver/DevServer.h"
#include "platform/devserver/DevServerCommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto options = engine::DevServerCommandLine::Parse(arguments);
    if (!options) {
        std::fprintf(stderr, "zorla-devserver: %s\n%s", options.error().c_str(),
                     engine::DevServerCommandLine::Usage().c_str());
        return 2;
    }
    if (options->helpRequested) {
        std::fputs(engine::DevServerCommandLine::Usage().c_str(), stdout);
        return 0;
    }

    if (!options->confirmEmail.empty()) {
        const std::string baseUrl = "http://127.0.0.1:" + std::to_string(options->port);
        if (auto confirmed =
                engine::DevServer::ConfirmContactEmail(baseUrl, options->settings.adminKey, options->confirmEmail);
            !confirmed) {
            std::fprintf(stderr, "zorla-devserver: %s\n", confirmed.error().c_str());
            return 1;
        }
        std::printf("zorla-devserver: %s is confirmed\n", options->confirmEmail.c_str());
        return 0;
    }

    // Signals are blocked before any server thread starts, so they all inherit the mask and the
    // main thread alone takes SIGINT/SIGTERM through sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    engine::DevServer server(options->settings);
    if (auto serving = options->StartServing(server); !serving) {
        std::fprintf(stderr, "zorla-devserver: %s\n", serving.error().c_str());
        return 1;
    }
    std::printf("zorla-devserver: listening on %s\n", server.baseUrl().c_str());
    if (!options->NamesContent())
        std::printf("zorla-devserver: serving the sample content from %s\n",
                    engine::DevServer::SampleContentDir().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    std::printf("zorla-devserver: stopping\n");
    server.Stop();
    return 0;
}
