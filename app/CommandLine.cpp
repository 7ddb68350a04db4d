/*
 * Turns the program's arguments into settings in one pass from left to right, stopping at the
 * first argument it can't accept. Each argument is split into a flag and an optional inline value,
 * then matched in a chain of comparisons that stores the result in the settings being built. Range
 * checks sit beside the flag they belong to, while rules that tie two flags together wait until
 * the pass is over. A repeated flag overwrites its earlier value, and asking for help doesn't end
 * the pass, so a later bad argument still fails.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace app {

namespace {

using engine::Error;
using engine::Result;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "30" passes, while "30x" stops early, and an empty text
    // or one too big for an int sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Result<CommandLine::Parsed> CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name, not an option.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

Result<CommandLine::Parsed> CommandLine::Parse(const std::vector<std::string>& arguments) {
    Parsed parsed;
    AppSettings& s = parsed.settings;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            if (auto eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // The flag's value: after '=' or the next argument.
        auto value = [&]() -> Result<std::string> {
            // An inline value wins even when it is empty. Otherwise the call moves i past the
            // argument it takes, so a branch must call this once only, or it would swallow the
            // following argument too.
            if (inlineValue) return *inlineValue;
            if (i + 1 >= arguments.size()) return Error(fmt::format("{} needs a value", flag));
            return arguments[++i];
        };
        auto takesNoValue = [&]() -> engine::Status {
            // Without this check --headless=false would turn headless mode on.
            if (inlineValue) return Error(fmt::format("{} takes no value", flag));
            return engine::Ok();
        };

        if (flag == "--help" || flag == "-h") {
            if (auto ok = takesNoValue(); !ok) return Error(ok.error());
            parsed.helpRequested = true;
        } else if (flag == "--headless") {
            if (auto ok = takesNoValue(); !ok) return Error(ok.error());
            s.headless = true;
        } else if (flag == "--development") {
            if (auto ok = takesNoValue(); !ok) return Error(ok.error());
            s.development = true;
        } else if (flag == "--front-end") {
            auto v = value();
            if (!v) return Error(v.error());
            if (*v == "catalog")
                s.frontEnd = FrontEnd::Catalog;
            else if (*v == "story-menu")
                s.frontEnd = FrontEnd::StoryMenu;
            else
                return Error(fmt::format("--front-end must be catalog or story-menu, not '{}'", *v));
        } else if (flag == "--fps") {
            auto v = value();
            if (!v) return Error(v.error());
            auto fps = ParseInt(*v);
            // A negative number can get this far, since "--fps -5" takes "-5" as the value; the
            // range test then refuses it.
            if (!fps || *fps <= 0 || *fps > 1000)
                return Error(fmt::format("--fps needs a whole number of frames per second (1-1000), not '{}'", *v));
            s.framesPerSecond = *fps;
        } else if (flag == "--idle-report") {
            auto v = value();
            if (!v) return Error(v.error());
            auto seconds = ParseInt(*v);
            if (!seconds || *seconds <= 0 || *seconds > 3600)
                return Error(fmt::format("--idle-report needs whole seconds (1-3600), not '{}'", *v));
            s.idleReportSeconds = *seconds;
        } else if (flag == "--data-dir" || flag == "--backend" || flag == "--script" || flag == "--shots" ||
                   flag == "--scenes" || flag == "--scene") {
            auto v = value();
            if (!v) return Error(v.error());
            // Catches --data-dir= and the like: an empty value would look the same as the flag not
            // being given.
            if (v->empty()) return Error(fmt::format("{} needs a non-empty value", flag));
            // At most one of these tests matches. A flag added to the condition above needs its
            // own line here, or its value is read and then dropped.
            if (flag == "--data-dir") s.dataDir = *v;
            if (flag == "--backend") s.backendUrl = *v;
            if (flag == "--script") s.scriptFile = *v;
            if (flag == "--shots") s.shotsDir = *v;
            if (flag == "--scenes") s.scenesDir = *v;
            if (flag == "--scene") s.startScene = *v;
        } else if (flag.rfind("-", 0) == 0) {
            // Reports the argument as typed, because flag has already lost any "=value" part.
            return Error(fmt::format("unknown option '{}'", arguments[i]));
        } else {
            return Error(fmt::format("unexpected argument '{}'", arguments[i]));
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (!s.scriptFile.empty() && !s.headless) return Error("--script needs --headless");
    if (s.idleReportSeconds > 0 && s.headless) return Error("--idle-report needs a window (no --headless)");
    return parsed;
}

std::string CommandLine::Usage(const std::string& programName) {
    // The adjacent literals form one format string whose single {} takes the program name; a
    // literal brace added to the text must be doubled.
    return fmt::format(
        "usage: {} [options]\n"
        "  --front-end catalog|story-menu  which front end starts (default catalog)\n"
        "  --data-dir DIR                  app data folder (default $XDG_DATA_HOME/zorla-stories)\n"
        "  --backend URL                   use this backend instead of the embedded local one\n"
        "  --headless                      run without a window, on a virtual clock\n"
        "  --development                   run as a development build (developer scenes, no analytics)\n"
        "  --script FILE                   with --headless: run the scripted driver on FILE\n"
        "  --shots DIR                     where the script's `shot NAME` saves pictures\n"
        "  --fps N                         target frame rate (default 60)\n"
        "  --scenes DIR                    scene documents with their build.json (default <assets>/scenes)\n"
        "  --scene NAME                    start in this scene instead of the front end's first\n"
        "  --idle-report SECONDS           windowed: print the app's own CPU share over SECONDS left alone,\n"
        "                                  after 4 s to settle, then quit\n"
        "  --help                          show this text\n",
        programName);
}

}  // namespace app
