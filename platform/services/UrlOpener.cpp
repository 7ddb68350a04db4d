#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/net/Url.h"

namespace engine {

namespace {

struct State {
    std::vector<std::vector<std::string>> recorded;
    UrlOpener::Launcher launcher;
};

State& TheState() {
    static State state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// What a refused URL may show in the log: its scheme only (a javascript: URL is all payload).
std::string SchemeForLog(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon > 32) return "(no scheme)";
    return url.substr(0, colon + 1);
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    for (std::string_view prefix : {"http://", "https://", "mailto:", "market://"})
        if (StartsWithNoCase(url, prefix) && url.size() > prefix.size()) return true;
    return false;
}

Status UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Debug::LogWarning(fmt::format(
            "UrlOpener: refused to open a {} URL; only http, https, mailto and market are opened", SchemeForLog(url)));
        return Error(fmt::format("UrlOpener: {} URLs are not opened", SchemeForLog(url)));
    }
    std::vector<std::string> arguments = {"xdg-open", url};
    State& state = TheState();
    state.recorded.push_back(arguments);
    const Status started = state.launcher ? state.launcher(arguments) : Spawn(arguments);
    if (!started) {
        Debug::LogWarning(fmt::format("UrlOpener: could not open {}: {}",
                                      StartsWithNoCase(url, "mailto:") ? std::string("a mail draft") : Url::ForLog(url),
                                      started.error()));
    }
    return started;
}

Status UrlOpener::Spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Error("UrlOpener: nothing to start");
    // Everything the children need is built before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it (CLOEXEC), so
    // the parent reads end-of-file at once and never waits for the program itself.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return Error(fmt::format("pipe: {}", std::strerror(errno)));

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return Error(fmt::format("fork: {}", std::strerror(error)));
    }
    if (child == 0) {
        // Intermediate child: fork the program and leave at once, so init adopts it and the parent
        // only waits for this short-lived process.
        ::close(report[0]);
        const pid_t program = ::fork();
        if (program == 0) {
            ::setsid();
            ::execvp(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] auto written = ::write(report[1], &error, sizeof(error));
            ::_exit(127);
        }
        if (program < 0) {
            const int error = errno;
            [[maybe_unused]] auto written = ::write(report[1], &error, sizeof(error));
        }
        ::_exit(0);
    }

    ::close(report[1]);
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execError, sizeof(execError));
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int childStatus = 0;
    while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {}
    if (got == static_cast<ssize_t>(sizeof(execError)))
        return Error(fmt::format("cannot start {}: {}", arguments[0], std::strerror(execError)));
    return Ok();
}

void UrlOpener::SetLauncherForTests(Launcher launcher) { TheState().launcher = std::move(launcher); }

const std::vector<std::vector<std::string>>& UrlOpener::Recorded() { return TheState().recorded; }

void UrlOpener::ResetForTests() { TheState() = State{}; }

}  // namespace engine
