/*
 * Records crash-reporting calls in memory and appends log, exception and fatal-signal lines to one
 * JSON-lines file. Ordinary calls go through Record and then, where they have a line to write,
 * WriteLine, which obeys the collection switch. The signal handler can use neither, so it works
 * from a separate block of fixed storage that InstallFatalHandler fills in beforehand. What it
 * writes is read back by the next InstallFatalHandler, which reports those lines and appends a
 * marker so that they are not reported again. Answers to callers are posted to the main thread and
 * carry a generation number, which ResetForTests advances to cancel them.
 */
#include "platform/services/CrashReporter.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/AnalyticsIdentity.h"
#include "platform/services/LocalAnalytics.h"

namespace engine {

namespace {

struct State {
    std::vector<CrashReporter::Call> recorded;
    bool collectionEnabled = true;
    bool fatal = false;
    // Set by the first failed write and cleared by the next good one, so a run of failures gives
    // one warning, and a new run after a success warns again.
    bool failureLogged = false;
    // Answers posted before a reset carry an older generation and are dropped.
    int generation = 0;
    std::vector<std::string> fatalFound;
};

// ---- the fatal path ----
// Everything the signal handler touches is prepared beforehand in fixed storage: it only calls open, write
// and close, which are async-signal-safe.

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kFatalSignals);

// State the signal handler reads. An empty file string means no path is set and the handler writes
// nothing; collect mirrors State::collectionEnabled, because the handler must not touch State with
// its strings and vectors.
struct FatalPath {
    char file[4096] = {};
    volatile std::sig_atomic_t collect = 1;
    bool installed = false;
    struct sigaction previous[kSignalCount] = {};
};

// InstallFatalHandler calls this before it installs the handler, so the static is already
// constructed when a signal arrives.
FatalPath& TheFatalPath() {
    static FatalPath path;
    return path;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

// Appends text to buffer at *used (no terminating zero needed); stops at the end of the buffer.
void Append(char* buffer, std::size_t size, std::size_t* used, const char* text) {
    while (*text && *used < size) buffer[(*used)++] = *text++;
}

// Formats by hand because the handler cannot use library formatting. Digits come out lowest first
// and are copied back in reverse: 139 is stored as 9, 3, 1 and appended as "139". Zero still gives
// one digit, and a negative value is written as 0.
void AppendNumber(char* buffer, std::size_t size, std::size_t* used, long long value) {
    char digits[24];
    int count = 0;
    if (value < 0) value = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 23);
    while (count > 0 && *used < size) buffer[(*used)++] = digits[--count];
}

// Builds the whole line on the stack, then raises the signal again. The signal is blocked while
// its own handler runs, so the raised one stays pending until return and then meets the default
// action. For SIGSEGV, number 11 on Linux, the message reads "fatal signal 11 (SIGSEGV)".
extern "C" void OnFatalSignal(int signal) {
    FatalPath& path = TheFatalPath();
    if (path.collect && path.file[0] != '\0') {
        char line[256];
        std::size_t used = 0;
        Append(line, sizeof line, &used, "{\"kind\":\"fatal\",\"message\":\"fatal signal ");
        AppendNumber(line, sizeof line, &used, signal);
        Append(line, sizeof line, &used, " (");
        Append(line, sizeof line, &used, SignalName(signal));
        Append(line, sizeof line, &used, ")\",\"unixTime\":");
        AppendNumber(line, sizeof line, &used, static_cast<long long>(::time(nullptr)));
        Append(line, sizeof line, &used, "}\n");
        // O_APPEND keeps the lines already in the file. O_CREAT makes a missing file but no
        // folder, which is why InstallFatalHandler creates the folder ahead of time.
        const int fd = ::open(path.file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, line, used);  // one write: the line is whole or absent
            ::close(fd);
        }
    }
    // The handler was installed with SA_RESETHAND: the signal now ends the process the ordinary way.
    ::raise(signal);
}

// The fatal lines after the last "fatal-found" line of the file.
std::vector<std::string> UnfoundFatalLines(const std::filesystem::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        // With exceptions turned off, a parse failure yields a discarded value, which is not an
        // object and so fails the next test.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) continue;  // a damaged line is skipped; the rest still counts
        const std::string kind = line.value("kind", "");
        // A marker covers everything before it: fatal A, fatal-found, fatal B returns only B. A
        // missing file returns an empty list.
        if (kind == "fatal-found") found.clear();
        if (kind == "fatal") found.push_back(line.value("message", ""));
    }
    return found;
}

State& TheState() {
    static State state;
    return state;
}

void Record(std::string method, std::string argument) {
    TheState().recorded.push_back(CrashReporter::Call{std::move(method), std::move(argument)});
}

// Runs action in a frame after the one it was asked in (or the next frame, asked between frames).
void PostAfterFrame(int askedIn, int generation, std::function<void()> action) {
    MainThreadDispatcher::Post([askedIn, generation, action = std::move(action)]() mutable {
        // Checked on every pass, since an action asked for in frame 10 is posted again until the
        // frame count reaches 11, and a reset may come in between.
        if (TheState().generation != generation) return;
        if (Runtime::Get().FrameCount() > askedIn)
            action();
        else
            PostAfterFrame(askedIn, generation, std::move(action));
    });
}

void WriteLine(const char* kind, const std::string& message) {
    State& state = TheState();
    if (!state.collectionEnabled) return;
    nlohmann::json line = {{"time", AnalyticsIdentity::IsoUtcNow()}, {"kind", kind}, {"message", message}};
    const Status written = LocalAnalytics::AppendJsonLine(CrashReporter::FilePath(), line);
    if (written) {
        state.failureLogged = false;
    } else if (!state.failureLogged) {
        state.failureLogged = true;
        Debug::LogWarning(fmt::format("CrashReporter: line not recorded: {}", written.error()));
    }
}

}  // namespace

const char* CrashReporterDependencyStatusName(CrashReporterDependencyStatus status) {
    switch (status) {
        case CrashReporterDependencyStatus::Available: return "Available";
        case CrashReporterDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case CrashReporterDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case CrashReporterDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// An empty callback is recorded but posts nothing.
void CrashReporter::CheckAndFixDependencies(std::function<void(CrashReporterDependencyStatus)> callback) {
    Record("CheckAndFixDependencies", "");
    if (!callback) return;
    MainThreadDispatcher::Install();
    PostAfterFrame(Runtime::Get().FrameCount(), TheState().generation,
                   [callback = std::move(callback)] { callback(CrashReporterDependencyStatus::Available); });
}

// Both switches must change together: WriteLine reads the one in State, the signal handler reads
// collect.
void CrashReporter::SetCrashCollectionEnabled(bool enabled) {
    TheState().collectionEnabled = enabled;
    TheFatalPath().collect = enabled ? 1 : 0;
    Record("SetCrashCollectionEnabled", enabled ? "true" : "false");
}

bool CrashReporter::IsCrashCollectionEnabled() { return TheState().collectionEnabled; }

void CrashReporter::ReportUncaughtExceptionsAsFatal(bool fatal) {
    TheState().fatal = fatal;
    Record("ReportUncaughtExceptionsAsFatal", fatal ? "true" : "false");
}

bool CrashReporter::ReportsUncaughtExceptionsAsFatal() { return TheState().fatal; }

void CrashReporter::Log(const std::string& message) {
    Record("Log", message);
    WriteLine("log", message);
}

void CrashReporter::RecordException(const std::string& message) {
    Record("RecordException", message);
    WriteLine("exception", message);
}

void CrashReporter::InstallFatalHandler() {
    State& state = TheState();
    FatalPath& path = TheFatalPath();
    const std::string file = FilePath().string();
    // The comparison keeps one byte for the terminating zero, so the longest path that fits is
    // 4095 bytes. Returning here leaves any earlier path and handler as they were.
    if (file.size() >= sizeof path.file) {
        Debug::LogWarning("CrashReporter: the data folder's path is too long; fatal crashes are not kept");
        return;
    }
    Record("InstallFatalHandler", "");
    std::error_code folderError;  // the handler can create the file, not its folder
    std::filesystem::create_directories(FilePath().parent_path(), folderError);

    // Must run before the fatal-found marker is appended below, or the marker would hide the very
    // lines being looked for.
    state.fatalFound = UnfoundFatalLines(file);
    if (!state.fatalFound.empty()) {
        Debug::LogWarningFormat("CrashReporter: the previous run ended in a fatal crash ({}), {} report(s) kept",
                                state.fatalFound.back(), state.fatalFound.size());
        for (const std::string& message : state.fatalFound) Record("FatalCrashFound", message);
        nlohmann::json seen = {{"time", AnalyticsIdentity::IsoUtcNow()}, {"kind", "fatal-found"}};
        if (const Status written = LocalAnalytics::AppendJsonLine(file, seen); !written)
            Debug::LogWarningFormat("CrashReporter: line not recorded: {}", written.error());
    }

    // Block the signals while the path changes, so a crash in between never reads half a path.
    sigset_t block, old;
    sigemptyset(&block);
    for (int signal : kFatalSignals) sigaddset(&block, signal);
    pthread_sigmask(SIG_BLOCK, &block, &old);
    std::memcpy(path.file, file.c_str(), file.size() + 1);
    path.collect = state.collectionEnabled ? 1 : 0;
    // A repeated call only refreshes the path. Installing again would save OnFatalSignal itself as
    // the previous handler, and ResetForTests would then put that back.
    if (!path.installed) {
        struct sigaction action = {};
        action.sa_handler = OnFatalSignal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &action, &path.previous[i]);
        path.installed = true;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool CrashReporter::FatalHandlerInstalled() { return TheFatalPath().installed; }

const std::vector<std::string>& CrashReporter::FatalCrashesFound() { return TheState().fatalFound; }

const std::vector<CrashReporter::Call>& CrashReporter::Recorded() { return TheState().recorded; }

// Worked out afresh on each call, so it follows the data folder, while the signal handler keeps
// its copied path until InstallFatalHandler runs again.
std::filesystem::path CrashReporter::FilePath() { return Application::PersistentDataPath() / kFileName; }

void CrashReporter::ResetForTests() {
    State& state = TheState();
    // Carried across the assignment below, which would otherwise return it to 0 and let an answer
    // posted under generation 0 pass the check in PostAfterFrame.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
    FatalPath& path = TheFatalPath();
    if (path.installed) {
        for (std::size_t i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &path.previous[i], nullptr);
        path.installed = false;
    }
    path.file[0] = '\0';
    path.collect = 1;
}

}  // namespace engine
