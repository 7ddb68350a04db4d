#pragma once
// UrlOpener: opens a web page or a mail draft in the user's own programs.
//
//     if (auto status = UrlOpener::Open("mailto:support@example.com?subject=Hi"); !status) ...
//
// - Only http:, https:, mailto: and market: (the store's app links) URLs are opened (scheme in any letter case, something after it, no
//   control characters or spaces); anything else (file:, javascript:, a bare path) is refused with one
//   log line and an error, and nothing is started.
// - The desktop launcher runs `xdg-open <url>`: fork + execvp with an argument vector, never a shell,
//   so the URL reaches xdg-open as one argument whatever it contains. Open does not wait for
//   xdg-open (a short-lived intermediate child is reaped at once so no zombie is left); it reports an
//   error only when the program could not be started.
// - SetLauncherForTests replaces the launcher (tests must never start anything): the launcher gets
//   the argument vector that would have been executed. Recorded() lists every argument vector handed
//   to a launcher, the real one included.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/store/Result.h"

namespace engine {

class UrlOpener {
public:
    using Launcher = std::function<Status(const std::vector<std::string>& arguments)>;

    static Status Open(const std::string& url);
    // True for the URLs Open accepts.
    static bool IsAllowed(const std::string& url);

    // ---- tests ----
    // An empty launcher restores the real one.
    static void SetLauncherForTests(Launcher launcher);
    static const std::vector<std::vector<std::string>>& Recorded();
    // Forgets the recorded launches and restores the real launcher.
    static void ResetForTests();

    // The real launcher: starts arguments[0] (looked up in PATH) with the arguments, not waiting.
    static Status Spawn(const std::vector<std::string>& arguments);
};

inline const engine::ResetRegistration registerUrlOpenerReset{engine::ResetStage::Engine, "UrlOpener",
                                                              &UrlOpener::ResetForTests};

}  // namespace engine
