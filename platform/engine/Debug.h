#pragma once
// The log. One call writes one line: to stderr with a level prefix ("[Warning] ...") unless the
// console is silenced, to every live Debug::ScopedCapture, and to Application::logMessageReceived.
//
// - Any thread may log. Lines from different threads never interleave on stderr, and the hook is
//   raised on the thread that logged, one line at a time (dispatch is serialised). A handler that
//   touches main-thread state must hand the line over to the main thread itself.
// - Subscribe to the hook through Debug::AddLogHandler / RemoveLogHandler: they take the same lock
//   as dispatch, so they are safe while worker threads log. Touching
//   Application::logMessageReceived directly is only safe while no other thread can log.
//   NOTE: a handler must not block waiting for another thread that logs; that thread waits for
//   the handler to finish.
// - A line logged from inside a log handler goes to stderr and the captures but is not raised on
//   the hook again, so a handler that logs cannot recurse. Handlers should not throw; if one does,
//   the exception stops at the log call and is reported as an Exception line (console and
//   captures, not the hook).
// - The stack trace passed to handlers is empty for now.
// - Never log a secret (passwords, keys, tokens): handlers ship lines off the device.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Event.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type);

class Debug {
public:
    using LogHandler = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    // Logs message as LogType::Assert when condition is false; does nothing otherwise. Never aborts.
    static void Assert(bool condition, std::string_view message = "Assertion failed");

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        Log(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
        LogWarning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        LogError(fmt::format(format, std::forward<Args>(args)...));
    }

    // The one entry point the calls above go through.
    static void Write(LogType type, std::string_view message);

    // Turns the stderr copy on or off (on by default). Captures and the hook are unaffected.
    static void SetConsoleOutput(bool enabled);
    static bool ConsoleOutput();

    // Thread-safe subscription to Application::logMessageReceived (see the note above).
    static Event<const std::string&, const std::string&, LogType>::Token AddLogHandler(LogHandler handler);
    static bool RemoveLogHandler(Event<const std::string&, const std::string&, LogType>::Token token);

    // Records every line logged, from any thread, while it lives, and keeps the console quiet
    // meanwhile. Meant for tests: "this bad file gives exactly one clear error line". Captures may
    // nest; each records every line logged during its own lifetime.
    class ScopedCapture {
    public:
        struct Line {
            LogType type;
            std::string message;
        };

        ScopedCapture();
        ~ScopedCapture();
        ScopedCapture(const ScopedCapture&) = delete;
        ScopedCapture& operator=(const ScopedCapture&) = delete;

        std::vector<Line> Lines() const;
        std::size_t Count() const;
        std::size_t Count(LogType type) const;
        // Lines of type Error, Assert or Exception.
        std::size_t ErrorCount() const;
        // Lines whose message contains text (any type / the given type).
        std::size_t CountContaining(std::string_view text) const;
        std::size_t CountContaining(LogType type, std::string_view text) const;
        bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
        void Clear();
        // Every line as "[Type] message\n", for failure messages.
        std::string Text() const;

        // Adds a line as the log does; only the log itself needs this.
        void Record(LogType type, std::string_view message);

    private:
        mutable std::mutex mutex_;
        std::vector<Line> lines_;
    };
};

}  // namespace engine
