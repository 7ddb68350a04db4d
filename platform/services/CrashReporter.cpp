#include "platform/services/CrashReporter.h"

#include <fmt/format.h>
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
    bool failureLogged = false;
    // Answers posted before a reset carry an older generation and are dropped.
    int generation = 0;
};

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

void CrashReporter::CheckAndFixDependencies(std::function<void(CrashReporterDependencyStatus)> callback) {
    Record("CheckAndFixDependencies", "");
    if (!callback) return;
    MainThreadDispatcher::Install();
    PostAfterFrame(Runtime::Get().FrameCount(), TheState().generation,
                   [callback = std::move(callback)] { callback(CrashReporterDependencyStatus::Available); });
}

void CrashReporter::SetCrashCollectionEnabled(bool enabled) {
    TheState().collectionEnabled = enabled;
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

const std::vector<CrashReporter::Call>& CrashReporter::Recorded() { return TheState().recorded; }

std::filesystem::path CrashReporter::FilePath() { return Application::PersistentDataPath() / kFileName; }

void CrashReporter::ResetForTests() {
    State& state = TheState();
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

}  // namespace engine
