/*
 * Reads a script line by line, splits each line into a Command and hands it to the handler stored
 * under its first word. The constructor fills the handler map, so a driver can run scripts at
 * once, and later AddCommand calls extend the same map. Handlers share one pattern: check the
 * argument count or the rest of the line, convert words with the static helpers, then call the
 * engine. They return a bare reason on failure; Run adds the file, line and command text to it and
 * stops there.
 */
#include "app/ScriptDriver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "app/ObjectPath.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/DeviceTilt.h"
#include "platform/serial/ObjectDump.h"
#include "platform/services/AlertDialog.h"
#include "platform/services/ScreenAutoRotation.h"
#include "platform/store/AtomicFile.h"

namespace app {

namespace {

using engine::Error;
using engine::Ok;
using engine::Result;
using engine::Status;

// Strips whitespace from both ends, including the carriage return that std::getline leaves on
// lines ending in CR LF. Text that is all whitespace gives an empty string. The cast matters
// because std::isspace is undefined for negative char values, which bytes above 127 can be.
std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Expects non-empty text without leading whitespace: only then does the length of the name mark
// where the rest begins. For "expect-active Main/Big Button" the args are "Main/Big" and "Button",
// while rest keeps "Main/Big Button" in one piece.
ScriptDriver::Command ParseLine(const std::string& trimmed, int line) {
    ScriptDriver::Command command;
    command.text = trimmed;
    command.line = line;
    std::istringstream words(trimmed);
    words >> command.name;
    for (std::string word; words >> word;) command.args.push_back(word);
    command.rest = Trim(std::string_view(trimmed).substr(command.name.size()));
    return command;
}

}  // namespace

ScriptDriver::ScriptDriver() { AddBuiltInCommands(); }

void ScriptDriver::AddCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

// The map's transparent comparator lets find take the string_view directly, without building a
// std::string.
bool ScriptDriver::HasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

Status ScriptDriver::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The error_code overload keeps exists from throwing; if the check itself fails, the
        // result is false and the message says "no such file".
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        return Error(fmt::format("script {}: {}", file.string(), exists ? "cannot be read" : "no such file"));
    }
    return Run(in, file.string());
}

Status ScriptDriver::Run(std::istream& script, const std::string& fileName) {
    int lineNumber = 0;
    for (std::string raw; std::getline(script, raw);) {
        // Counted before blank lines and comments are skipped, so the number in a failure line
        // matches the one in an editor.
        ++lineNumber;
        // Tested before each line, so a quit raised by the previous command, or by the app during
        // frames it ran, ends the script as a success.
        if (engine::Application::QuitRequested()) break;
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == '#') continue;

        const Command command = ParseLine(trimmed, lineNumber);
        auto it = commands_.find(command.name);
        Status status = it == commands_.end() ? Status(Error("unknown command")) : it->second(command);
        if (!status)
            return Error(fmt::format("script {}:{}: {}: {}", fileName, lineNumber, command.text, status.error()));
    }
    return Ok();
}

// ---------------------------------------------------------------- argument helpers

Status ScriptDriver::ExpectArgs(const Command& command, std::size_t count, std::string_view usage) {
    if (command.args.size() == count) return Ok();
    return Error(
        fmt::format("expected {} argument{} ({}), got {}", count, count == 1 ? "" : "s", usage, command.args.size()));
}

// Matches lower case only; "On" or "true" is an error. Callers must test the Result before reading
// it, since a successful "off" holds false.
Result<bool> ScriptDriver::ParseOnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return Error(fmt::format("expected on or off, got '{}'", word));
}

Result<double> ScriptDriver::ParseSeconds(const std::string& word) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing characters, as in "1.5s", where parsing stops at the "s". The
    // isfinite check is needed because from_chars accepts "inf" and "nan". UiCommands also reads
    // screen coordinates through here, so loosening the range would change those too.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0.0)
        return Error(fmt::format("expected a number of seconds (0 or more), got '{}'", word));
    return value;
}

Result<int> ScriptDriver::ParseCount(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.5" fails because parsing stops at the point, and a number too large for int fails through
    // ec instead of wrapping.
    if (ec != std::errc() || end != word.data() + word.size() || value < 0)
        return Error(fmt::format("expected a whole number (0 or more), got '{}'", word));
    return value;
}

// ---------------------------------------------------------------- built-in commands

void ScriptDriver::AddBuiltInCommands() {
    AddCommand("wait", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 1, "wait SECONDS"); !ok) return ok;
        auto seconds = ParseSeconds(c.args[0]);
        if (!seconds) return Error(seconds.error());
        engine::MainLoop::StepVirtual(*seconds);
        return Ok();
    });
    AddCommand("frames", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 1, "frames N"); !ok) return ok;
        auto count = ParseCount(c.args[0]);
        if (!count) return Error(count.error());
        engine::MainLoop::StepVirtualFrames(*count);
        return Ok();
    });
    AddCommand("pause", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 0, "pause"); !ok) return ok;
        engine::Runtime::Get().SendApplicationPause(true);
        return Ok();
    });
    AddCommand("resume", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 0, "resume"); !ok) return ok;
        engine::Runtime::Get().SendApplicationPause(false);
        return Ok();
    });
    AddCommand("focus", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 1, "focus on|off"); !ok) return ok;
        auto focused = ParseOnOff(c.args[0]);
        if (!focused) return Error(focused.error());
        // The focus state is set before the message goes out, so code reacting to the message
        // reads the new value.
        engine::Application::SetFocused(*focused);
        engine::Runtime::Get().SendApplicationFocus(*focused);
        return Ok();
    });
    AddCommand("offline", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 1, "offline on|off"); !ok) return ok;
        auto offline = ParseOnOff(c.args[0]);
        if (!offline) return Error(offline.error());
        // The sense is inverted: "on" means no network. "off" always selects local-network
        // reachability, whatever was set before the script ran.
        engine::Application::SetInternetReachability(*offline
                                                         ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        return Ok();
    });
    AddCommand("tilt", [](const Command& c) -> Status {
        constexpr std::string_view usage =
            "tilt portrait|portrait-upside-down|landscape-left|landscape-right|face-up|face-down";
        if (auto ok = ExpectArgs(c, 1, usage); !ok) return ok;
        auto orientation = engine::DeviceTilt::Parse(c.args[0]);
        // A word that parses to Unknown is refused as well, so a script can only set one of the
        // orientations listed in usage.
        if (!orientation || *orientation == engine::DeviceOrientation::Unknown)
            return Error(fmt::format("unknown orientation '{}' ({})", c.args[0], usage));
        engine::ScreenAutoRotation::Install();
        engine::DeviceTilt::SetDeviceOrientation(*orientation);
        return Ok();
    });
    AddCommand("alert-answer", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 1, "alert-answer INDEX"); !ok) return ok;
        // -1 dismisses a list.
        if (c.args[0] == "-1") {
            engine::AlertDialog::QueueAnswer(engine::AlertDialog::kCancelled);
            return Ok();
        }
        // ParseCount refuses negative numbers, which is why -1 is handled before this point; -2
        // ends here as an error.
        auto index = ParseCount(c.args[0]);
        if (!index) return Error(index.error());
        engine::AlertDialog::QueueAnswer(*index);
        return Ok();
    });
    AddCommand("expect-alert", [](const Command& c) -> Status {
        if (c.rest.empty()) return Error("expected a title (expect-alert TITLE)");
        auto last = engine::AlertDialog::LastShown();
        if (!last) return Error("no alert has been shown");
        // Compared with rest rather than args, so titles may contain spaces. The match is exact
        // and case-sensitive, and only the most recent alert counts.
        if (last->title != c.rest) return Error(fmt::format("the last alert shown is '{}'", last->title));
        return Ok();
    });
    AddCommand("expect-scene", [](const Command& c) -> Status {
        if (c.rest.empty()) return Error("expected a scene name (expect-scene NAME)");
        engine::Scene active = engine::SceneManager::GetActiveScene();
        // Checked before the name is read, so having no active scene gets its own message instead
        // of a name mismatch.
        if (!active.IsValid()) return Error("there is no active scene");
        if (active.name() != c.rest) return Error(fmt::format("the active scene is '{}'", active.name()));
        return Ok();
    });
    AddCommand("expect-active", [](const Command& c) -> Status {
        if (c.rest.empty()) return Error("expected an object path (expect-active Scene/Root/Child)");
        auto found = ObjectPath::Resolve(c.rest);
        if (!found) return Error(found.error());
        engine::GameObject* go = *found;
        if (go->activeInHierarchy()) return Ok();
        // InactiveBecause gives the path of the object that switches this one off. If that is the
        // object's own path, the object itself is inactive; otherwise the message names the other
        // object, such as 'Main/Menu' when checking Main/Menu/Play. An empty answer falls back to
        // the general message.
        std::string because = ObjectPath::InactiveBecause(go);
        if (because.empty()) return Error("the object is not active in the hierarchy");
        if (because == ObjectPath::Of(go)) return Error("the object is inactive");
        return Error(fmt::format("the object is inactive in the hierarchy: '{}' is inactive", because));
    });
    AddCommand("dump", [](const Command& c) -> Status {
        if (c.rest.empty()) return Error("expected a file name (dump FILE)");
        std::error_code ec;
        // Made absolute against the working folder; the whole rest of the line is used, so file
        // names may contain spaces.
        const std::filesystem::path file = std::filesystem::absolute(c.rest, ec);
        if (ec) return Error(fmt::format("bad path '{}': {}", c.rest, ec.message()));
        // Names are arbitrary bytes; a bad UTF-8 sequence must not stop the dump.
        const std::string text =
            engine::ObjectDump::DumpObjectTree().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (auto written = engine::WriteFileAtomically(file, text); !written) return Error(written.error());
        return Ok();
    });
    AddCommand("quit", [](const Command& c) -> Status {
        if (auto ok = ExpectArgs(c, 0, "quit"); !ok) return ok;
        // Only raises the request and returns Ok; the loop in Run notices it before the next line.
        engine::Application::Quit(0);
        return Ok();
    });
}

}  // namespace app
