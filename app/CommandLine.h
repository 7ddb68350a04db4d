#pragma once
// CommandLine: turns argv into AppSettings. Flags take their value as the next argument or after '='
// (--fps 30, --fps=30). Anything unknown, a missing or malformed value, or a stray argument is an error
// naming the argument; the caller prints it with Usage() and exits with status 2. --help asks for the
// usage text on stdout. --script is refused without --headless: scripts run on the virtual clock only.
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "platform/store/Result.h"

namespace app {

class CommandLine {
public:
    struct Parsed {
        AppSettings settings;
        bool helpRequested = false;
    };

    static engine::Result<Parsed> Parse(int argc, const char* const* argv);
    static engine::Result<Parsed> Parse(const std::vector<std::string>& arguments);

    static std::string Usage(const std::string& programName = "zorla-stories");
};

}  // namespace app
