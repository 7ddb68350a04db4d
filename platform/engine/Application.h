#pragma once
// The running application: its folders, version, platform, network reachability, frame-rate
// setting, focus, the development-build flag, and the quit and minimise requests. All static; every setting has a setter so tests, the
// command line (--data-dir) and the scripted driver (offline on|off) can override it, and
// ResetForTests() puts every one back.
//
// Folders:
// - PersistentDataPath(): writable app data. $XDG_DATA_HOME/zorla-stories (an absolute
//   XDG_DATA_HOME only), else $HOME/.local/share/zorla-stories. Created on first use.
// - TemporaryCachePath(): $XDG_CACHE_HOME/zorla-stories, else $HOME/.cache/zorla-stories; when the
//   data folder was overridden it is "<data folder>/cache" instead, so a --data-dir run or a test
//   writes nowhere else. Created on first use.
// - StreamingAssetsPath(): the read-only shipped assets/ folder. $ZORLA_ASSETS_DIR, else
//   <executable folder>/../../assets when it exists (build/bin/ in a source tree), else the
//   assets/ folder of the source tree this was built from. DataPath() is its parent folder.
//
// Threads: every getter and setter may be called from any thread. The two events are raised on
// the thread that caused them (see Debug.h for logMessageReceived); Quit() belongs on the main
// thread.
//
// Quit(code) does not end the process: it raises a flag and quitRequested; the main loop reads
// QuitRequested(), saves, and exits with QuitExitCode().
#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxEditor };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static std::filesystem::path PersistentDataPath();
    // An empty path returns to the default. A relative path is made absolute against the current
    // folder now.
    static void SetPersistentDataPath(const std::filesystem::path& path);

    static std::filesystem::path TemporaryCachePath();
    static void SetTemporaryCachePath(const std::filesystem::path& path);

    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& path);
    static std::filesystem::path DataPath();

    // The build's version ("1.0.0"), from ZORLA_VERSION.
    static std::string Version();
    static void SetVersion(std::string version);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string PlatformName();
    static const char* PlatformName(RuntimePlatform platform);
    static bool IsMobilePlatform();
    // True only when the platform is set to LinuxEditor; the app never runs in an editor.
    static bool IsEditor();

    static std::string ProductName();
    // The bundle identifier, "com.zorla.stories" by default.
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    // Asks the main loop to quit with this exit code. The first request wins; later calls are
    // ignored until ResetForTests().
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int QuitExitCode();

    static NetworkReachability InternetReachability();
    // Raises internetReachabilityChanged when the value differs from the one before (main thread).
    static void SetInternetReachability(NetworkReachability reachability);

    // Frames per second the main loop aims for; -1 (the default) means the platform's default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether the app keeps ticking while it does not have focus (off by default).
    static bool RunInBackground();
    static void SetRunInBackground(bool run);

    // Window focus, as the main loop last reported it (focused by default).
    static bool IsFocused();
    static void SetFocused(bool focused);

    // A development build (the build define ZORLA_DEVELOPMENT_BUILD, or set at run time): analytics and
    // other reports to the outside stay quiet.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool developmentBuild);

    // Minimises the app's window (the desktop window subscribes to minimizeRequested while it exists);
    // false, with one log line, when there is no window (headless runs). Main thread.
    static bool MinimizeWindow();

    // Restores every setting to its default, clears the quit request and removes every handler
    // from the events.
    static void ResetForTests();

    // Raised for every log line (condition, stack trace, type). Subscribe through
    // Debug::AddLogHandler when other threads may be logging.
    static inline Event<const std::string&, const std::string&, LogType> logMessageReceived;
    // Raised once, on the first Quit() call.
    static inline Event<> quitRequested;
    // Raised by MinimizeWindow.
    static inline Event<> minimizeRequested;
    // Raised with the new value when the network reachability changes, so screens that show it need no
    // frame of their own to follow it.
    static inline Event<NetworkReachability> internetReachabilityChanged;
};

inline const engine::ResetRegistration registerApplicationReset{engine::ResetStage::Engine, "Application",
                                                                &Application::ResetForTests};

}  // namespace engine
