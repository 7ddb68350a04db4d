/*
 * Sends each log line first to the live captures, or to stderr when there are none, and then to
 * the application's hook. Write is the single path: WriteLocally does the first step, and the hook
 * is raised afterwards under a lock shared with adding and removing handlers. A per-thread flag
 * stops a line logged by a handler from reaching the hook again. Captures register themselves in a
 * shared list for their lifetime, and that list has its own lock, separate from the one guarding
 * each capture's lines.
 */
#include "platform/engine/Debug.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

#include "platform/engine/Application.h"

namespace engine {

namespace {

// Function-local statics: a line logged during another file's static initialisation still finds
// these constructed.
std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}
std::mutex& CaptureMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<Debug::ScopedCapture*>& Captures() {
    static std::vector<Debug::ScopedCapture*> captures;
    return captures;
}
// Serialises raising the hook (Event itself is single-threaded). Recursive because a handler may
// add or remove handlers, which takes this lock again on the same thread.
std::recursive_mutex& DispatchMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::atomic<bool> consoleOutput{true};

// Set while this thread is inside a log handler: lines it logs are not raised again.
thread_local bool insideHandler = false;

void WriteConsole(LogType type, std::string_view message) {
    // Formatted before locking, so the lock covers only the output. The whole line goes out in one
    // fwrite.
    std::string line = fmt::format("[{}] {}\n", LogTypeName(type), message);
    std::lock_guard lock(ConsoleMutex());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The captures, or the console when nothing captures; not the hook.
void WriteLocally(LogType type, std::string_view message) {
    bool captured = false;
    {
        // Held while recording, so a capture's destructor on another thread waits and no pointer
        // in the list dangles. Lock order is the list first, then the capture's own mutex.
        std::lock_guard lock(CaptureMutex());
        for (Debug::ScopedCapture* capture : Captures()) capture->Record(type, message);
        // Read under the same lock as the loop, so the console is skipped only if some capture
        // really got the line.
        captured = !Captures().empty();
    }
    if (!captured && consoleOutput.load(std::memory_order_relaxed)) WriteConsole(type, message);
}

class HandlerScope {
public:
    HandlerScope() { insideHandler = true; }
    // Can reset to plain false because scopes never nest on a thread: Write returns early while
    // the flag is set.
    ~HandlerScope() { insideHandler = false; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Log";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) Write(LogType::Assert, message);
}

void Debug::Write(LogType type, std::string_view message) {
    WriteLocally(type, message);

    // Tested after the local write, so a handler's own lines still reach the captures or console.
    if (insideHandler) return;
    std::lock_guard lock(DispatchMutex());
    auto& hook = Application::logMessageReceived;
    if (hook.Empty()) return;
    // Declared outside the try block, so the flag is still set while the catch blocks report.
    HandlerScope scope;
    const std::string condition(message);
    const std::string stackTrace;
    try {
        hook.Invoke(condition, stackTrace, type);
    } catch (const std::exception& error) {
        WriteLocally(LogType::Exception, fmt::format("Debug: a log handler threw: {}", error.what()));
    } catch (...) {
        WriteLocally(LogType::Exception, "Debug: a log handler threw");
    }
}

void Debug::SetConsoleOutput(bool enabled) { consoleOutput.store(enabled); }
bool Debug::ConsoleOutput() { return consoleOutput.load(); }

Event<const std::string&, const std::string&, LogType>::Token Debug::AddLogHandler(LogHandler handler) {
    std::lock_guard lock(DispatchMutex());
    return Application::logMessageReceived.Add(std::move(handler));
}

bool Debug::RemoveLogHandler(Event<const std::string&, const std::string&, LogType>::Token token) {
    // Waits for a dispatch running on another thread, so once this returns the removed handler is
    // not still executing there.
    std::lock_guard lock(DispatchMutex());
    return Application::logMessageReceived.Remove(token);
}

// --- ScopedCapture ---

Debug::ScopedCapture::ScopedCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

Debug::ScopedCapture::~ScopedCapture() {
    std::lock_guard lock(CaptureMutex());
    // Erases by address, so captures may end in any order.
    std::erase(Captures(), this);
}

void Debug::ScopedCapture::Record(LogType type, std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.push_back(Line{type, std::string(message)});
}

std::vector<Debug::ScopedCapture::Line> Debug::ScopedCapture::Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads keep
    // logging.
    return lines_;
}

std::size_t Debug::ScopedCapture::Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::size_t Debug::ScopedCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.type == type; }));
}

// Error, Warning and Exception lines, one of each, give 2.
std::size_t Debug::ScopedCapture::ErrorCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [](const Line& line) {
        return line.type == LogType::Error || line.type == LogType::Assert || line.type == LogType::Exception;
    }));
}

// The match is case-sensitive, and an empty text matches every line because find returns 0.
std::size_t Debug::ScopedCapture::CountContaining(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Line& line) { return line.message.find(text) != std::string::npos; }));
}

std::size_t Debug::ScopedCapture::CountContaining(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.type == type && line.message.find(text) != std::string::npos;
    }));
}

// The capture stays registered, so later lines are still recorded.
void Debug::ScopedCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::string Debug::ScopedCapture::Text() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const Line& line : lines_) text += fmt::format("[{}] {}\n", LogTypeName(line.type), line.message);
    return text;
}

}  // namespace engine
