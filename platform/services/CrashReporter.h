#pragma once
// CrashReporter: the crash-reporting service as the app calls it, with its desktop stand-in behind the
// same calls. Nothing is sent anywhere: log lines and recorded exceptions are appended as JSON lines to
// <Application::PersistentDataPath()>/crashes.jsonl (see LocalAnalytics::AppendJsonLine for why a
// crash never leaves half a line), and every call is kept in Recorded() for tests.
//
//     CrashReporter::CheckAndFixDependencies([](CrashReporterDependencyStatus status) {
//         if (status == CrashReporterDependencyStatus::Available) CrashReporter::SetCrashCollectionEnabled(true);
//     });
//
// - CheckAndFixDependencies answers Available on the desktop, always in a later frame (through the
//   main-thread dispatch queue), never inside the call. ResetForTests() or Runtime::Get().Reset()
//   drops answers not yet given.
// - Lines go to the file only while crash collection is enabled (the default); Recorded() has every
//   call either way. A line that cannot be written is logged once and dropped.
// - Fatal crashes: InstallFatalHandler() (once at start-up, after the data folder is known) catches the
//   fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: an uncaught exception ends in abort too),
//   appends one "fatal" line to crashes.jsonl from inside the handler (async-signal-safe: one prepared
//   write), and lets the process die of the signal as it would have. The same call, at the next start,
//   finds the fatal lines no earlier start had found: FatalCrashesFound() lists them, one warning line is
//   logged, and a "fatal-found" line marks them as seen. While collection is disabled nothing is written.
// - No std::set_terminate handler is installed: exceptions never cross the frame loop, so an uncaught
//   one is a bug that ends the process through abort (and so through the fatal path above).
//   ReportUncaughtExceptionsAsFatal is only remembered and recorded.
// - Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"

namespace engine {

enum class CrashReporterDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

const char* CrashReporterDependencyStatusName(CrashReporterDependencyStatus status);

class CrashReporter {
public:
    static constexpr const char* kFileName = "crashes.jsonl";

    struct Call {
        std::string method;    // "CheckAndFixDependencies", "Log", "RecordException", ...
        std::string argument;  // the message, "true"/"false", or ""
        bool operator==(const Call&) const = default;
    };

    static void CheckAndFixDependencies(std::function<void(CrashReporterDependencyStatus)> callback);
    static void SetCrashCollectionEnabled(bool enabled);
    static bool IsCrashCollectionEnabled();
    static void ReportUncaughtExceptionsAsFatal(bool fatal);
    static bool ReportsUncaughtExceptionsAsFatal();
    // A breadcrumb line kept with the next report.
    static void Log(const std::string& message);
    // A handled failure worth reporting (the message describes the exception).
    static void RecordException(const std::string& message);

    // Installs the fatal-signal handler for the current data folder (again: refreshes the folder) and
    // collects the previous runs' fatal crashes not found before.
    static void InstallFatalHandler();
    static bool FatalHandlerInstalled();
    // The messages of the fatal lines the last InstallFatalHandler found, oldest first.
    static const std::vector<std::string>& FatalCrashesFound();

    static const std::vector<Call>& Recorded();
    // <data folder>/crashes.jsonl as it is now.
    static std::filesystem::path FilePath();
    // Forgets the calls and pending answers and puts back the signal handlers that were there before
    // InstallFatalHandler; collection enabled, not fatal.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerCrashReporterReset{engine::ResetStage::Engine, "CrashReporter",
                                                                  &CrashReporter::ResetForTests};

}  // namespace engine
