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
// - No std::set_terminate handler is installed: exceptions never cross the frame loop, so an uncaught
//   one is a bug that should end the process the ordinary way. ReportUncaughtExceptionsAsFatal is
//   only remembered and recorded.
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

    static const std::vector<Call>& Recorded();
    // <data folder>/crashes.jsonl as it is now.
    static std::filesystem::path FilePath();
    // Forgets the calls and pending answers; collection enabled, not fatal.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerCrashReporterReset{engine::ResetStage::Engine, "CrashReporter",
                                                                  &CrashReporter::ResetForTests};

}  // namespace engine
