/*
 * Holds process-wide settings behind static getters and setters: text and paths in one
 * mutex-guarded State, plain values in separate atomics. The path getters work in layers: an
 * override copied out under the lock, then the environment, then a built-in location. The data and
 * cache getters end in EnsureFolder, which takes the same lock again, so the first one must be
 * released by then. Quit, MinimizeWindow and SetInternetReachability turn a call into an event.
 */
#include "platform/engine/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/engine/Debug.h"

#ifndef ZORLA_VERSION
#define ZORLA_VERSION "0.0.0"
#endif
#ifndef ZORLA_SOURCE_DIR
#define ZORLA_SOURCE_DIR "."
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "zorla-stories";
constexpr const char* kDefaultIdentifier = "com.zorla.stories";

// Settings held as strings or paths; the plain values below are atomics.
struct State {
    std::mutex mutex;
    fs::path persistentOverride;
    fs::path cacheOverride;
    fs::path assetsOverride;
    std::string version = ZORLA_VERSION;
    std::string identifier = kDefaultIdentifier;
    // The folders already created (or already reported as impossible to create).
    fs::path ensuredData;
    fs::path ensuredCache;
};

State& GetState() {
    static State state;
    return state;
}

std::atomic<RuntimePlatform> platform{RuntimePlatform::LinuxPlayer};
std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::atomic<int> targetFrameRate{-1};
std::atomic<bool> runInBackground{false};
std::atomic<bool> focused{true};
std::atomic<bool> quitFlag{false};
std::atomic<int> quitCode{0};
#ifdef ZORLA_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif
std::atomic<bool> developmentBuild{kDevelopmentBuild};

// An empty HOME counts as unset; the user's password entry comes next, and the temporary folder is
// the last resort.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return fs::temp_directory_path();
}

// An XDG base folder: the variable when it holds an absolute path, else HOME/fallback.
fs::path XdgFolder(const char* variable, const char* fallback) {
    // With XDG_DATA_HOME=/srv/data the result is /srv/data/zorla-stories; a relative value such as
    // data is ignored and the home folder decides.
    if (const char* value = std::getenv(variable); value && *value == '/') return fs::path(value) / kFolderName;
    return HomeFolder() / fallback / kFolderName;
}

fs::path ExecutableFolder() {
    // Read once and kept, including the empty path that stands for a failed read; callers test for
    // empty.
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

fs::path Absolute(const fs::path& path) {
    // Empty has to stay empty, because the setters store the result and the getters read empty as
    // no override.
    if (path.empty()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Normalising also removes dot segments: saves/../data set while in /home/app becomes
    // /home/app/data. If fs::absolute fails, the path is normalised as given.
    return (ec ? path : absolute).lexically_normal();
}

// Creates folder the first time it is handed out. Runs outside the state lock: the error line
// goes to log handlers, which may ask Application for paths.
void EnsureFolder(const fs::path& folder, fs::path State::*ensured) {
    State& state = GetState();
    {
        std::lock_guard lock(state.mutex);
        // Each slot remembers one folder, so a new override is created on its next use. Going back
        // to an earlier one runs create_directories again, which is no error on an existing
        // folder.
        if (state.*ensured == folder) return;
        // Recorded before the attempt, so a failure is reported once rather than at every call,
        // and a log handler that asks for the same path during the error line returns at the check
        // above instead of recursing.
        state.*ensured = folder;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Debug::LogErrorFormat("Application: cannot create folder '{}': {}", folder.string(), ec.message());
}

}  // namespace

fs::path Application::PersistentDataPath() {
    fs::path folder;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        folder = state.persistentOverride;
    }
    // The lock's block has to end before this point: EnsureFolder locks the same non-recursive
    // mutex, and still holding it would deadlock.
    if (folder.empty()) folder = XdgFolder("XDG_DATA_HOME", ".local/share");
    EnsureFolder(folder, &State::ensuredData);
    return folder;
}

void Application::SetPersistentDataPath(const fs::path& path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.persistentOverride = Absolute(path);
}

fs::path Application::TemporaryCachePath() {
    fs::path folder;
    fs::path persistent;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        folder = state.cacheOverride;
        persistent = state.persistentOverride;
    }
    // The cache's own override wins. Otherwise a data folder set to /tmp/run gives /tmp/run/cache,
    // and only with neither set does XDG_CACHE_HOME count.
    if (folder.empty()) folder = persistent.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : persistent / "cache";
    EnsureFolder(folder, &State::ensuredCache);
    return folder;
}

void Application::SetTemporaryCachePath(const fs::path& path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.cacheOverride = Absolute(path);
}

fs::path Application::StreamingAssetsPath() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (!state.assetsOverride.empty()) return state.assetsOverride;
    }
    // An override set in code wins over the variable. A relative value is resolved against the
    // current folder at each call.
    if (const char* value = std::getenv("ZORLA_ASSETS_DIR"); value && *value) return Absolute(value);
    if (fs::path exe = ExecutableFolder(); !exe.empty()) {
        // For an executable in /src/build/bin this gives /src/assets.
        fs::path beside = (exe / ".." / ".." / "assets").lexically_normal();
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(ZORLA_SOURCE_DIR "/assets").lexically_normal();
}

void Application::SetStreamingAssetsPath(const fs::path& path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.assetsOverride = Absolute(path);
}

fs::path Application::DataPath() {
    fs::path assets = StreamingAssetsPath();
    // A trailing slash leaves the path without a filename, and parent_path then only drops the
    // slash: /opt/app/assets/ needs two steps to reach /opt/app, /opt/app/assets needs one.
    return assets.has_filename() ? assets.parent_path() : assets.parent_path().parent_path();
}

std::string Application::Version() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.version;
}

void Application::SetVersion(std::string version) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.version = std::move(version);
}

RuntimePlatform Application::Platform() { return platform.load(); }
void Application::SetPlatform(RuntimePlatform value) { platform.store(value); }

const char* Application::PlatformName(RuntimePlatform value) {
    switch (value) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Unknown";
}

std::string Application::PlatformName() { return PlatformName(Platform()); }

bool Application::IsMobilePlatform() {
    RuntimePlatform value = Platform();
    return value == RuntimePlatform::Android || value == RuntimePlatform::IPhonePlayer;
}

bool Application::IsEditor() { return Platform() == RuntimePlatform::LinuxEditor; }

std::string Application::ProductName() { return "Zorla Stories"; }

std::string Application::Identifier() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.identifier;
}

void Application::SetIdentifier(std::string identifier) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.identifier = std::move(identifier);
}

void Application::Quit(int exitCode) {
    bool expected = false;
    // The exchange succeeds for one caller: after Quit(2), a later Quit(0) neither changes the
    // code nor raises the event again.
    if (!quitFlag.compare_exchange_strong(expected, true)) return;
    quitCode.store(exitCode);
    // Raised last, so handlers can already read the flag and the exit code.
    quitRequested.Invoke();
}

bool Application::QuitRequested() { return quitFlag.load(); }
int Application::QuitExitCode() { return quitCode.load(); }

NetworkReachability Application::InternetReachability() { return reachability.load(); }
void Application::SetInternetReachability(NetworkReachability value) {
    // exchange stores the new value and returns the old one in a single step, so a repeated value
    // raises nothing, and the value is already in place when the handlers run.
    if (reachability.exchange(value) != value) internetReachabilityChanged.Invoke(value);
}

int Application::TargetFrameRate() { return targetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate.store(framesPerSecond); }

bool Application::RunInBackground() { return runInBackground.load(); }
void Application::SetRunInBackground(bool run) { runInBackground.store(run); }

bool Application::IsFocused() { return focused.load(); }
void Application::SetFocused(bool value) { focused.store(value); }

bool Application::IsDevelopmentBuild() { return developmentBuild.load(); }
void Application::SetDevelopmentBuild(bool value) { developmentBuild.store(value); }

bool Application::MinimizeWindow() {
    // With a subscriber the result is true whatever the handlers do: it says the request was
    // passed on.
    if (minimizeRequested.Empty()) {
        Debug::Log("Application: no window to minimise");
        return false;
    }
    minimizeRequested.Invoke();
    return true;
}

void Application::ResetForTests() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        state.persistentOverride.clear();
        state.cacheOverride.clear();
        state.assetsOverride.clear();
        state.version = ZORLA_VERSION;
        state.identifier = kDefaultIdentifier;
        // Forgetting these makes the next path request create its folder again, even if a test
        // deleted it meanwhile.
        state.ensuredData.clear();
        state.ensuredCache.clear();
    }
    platform.store(RuntimePlatform::LinuxPlayer);
    // Stored directly rather than through the setter, so the reset doesn't raise
    // internetReachabilityChanged to handlers still subscribed.
    reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork);
    targetFrameRate.store(-1);
    runInBackground.store(false);
    focused.store(true);
    quitFlag.store(false);
    quitCode.store(0);
    developmentBuild.store(kDevelopmentBuild);
    quitRequested.Clear();
    minimizeRequested.Clear();
    internetReachabilityChanged.Clear();
    // Direct access is fine here: tests reset between cases, when no worker thread is logging.
    logMessageReceived.Clear();
}

}  // namespace engine
