#pragma once
// ScriptDriver: runs a test script against the live app on the virtual clock (--headless --script FILE).
//
// One command per line; blank lines and lines starting with '#' are skipped. Built in:
//   wait SECONDS         advance the virtual clock frame by frame at the target rate
//   frames N             run N frames
//   pause | resume       minimise / restore (OnApplicationPause)
//   focus on|off         focus gain / loss (OnApplicationFocus)
//   offline on|off       network reachability: off-line, web requests fail at once as with no network
//   tilt ORIENTATION     how the device is held: portrait, portrait-upside-down, landscape-left,
//                        landscape-right, face-up, face-down (turns the screen only under AutoRotation)
//   alert-answer INDEX   the button (or list item, -1 dismisses) the next alert dialog is answered with
//   expect-alert TITLE   the last alert dialog shown has this title
//   expect-scene NAME    the active scene is NAME
//   expect-active PATH   the object at PATH (see ObjectPath.h) exists and is active in the hierarchy
//   dump FILE            the object tree with component fields as JSON (relative to the working folder)
//   quit                 stop here (exit code 0)
// Later layers add their own (tap, drag, key, type, expect-text, shot) with AddCommand.
//
// - Commands run between frames. Only wait and frames (and commands added for the purpose) run frames;
//   the others take effect in the next frame that runs, as an event from the window would.
// - The script stops at the first failing command, or when the app asks to quit (Application::Quit),
//   which includes the quit command. Reaching the end without quit is a success.
// - A failure is returned as "script FILE:LINE: COMMAND: reason"; the caller prints it and exits 1.
// - Needs a VirtualClock installed (see MainLoop::StepVirtual). Main thread only.
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

namespace app {

class ScriptDriver {
public:
    struct Command {
        std::string name;               // "expect-active"
        std::vector<std::string> args;  // the words after the name
        std::string rest;               // everything after the name, trimmed: for paths and texts with spaces
        std::string text;               // the whole line, trimmed
        int line = 0;
    };
    // Does the command; an error's message is the reason given in the failure line.
    using Handler = std::function<engine::Status(const Command&)>;

    ScriptDriver();

    // Adds a command, or replaces the one of that name.
    void AddCommand(std::string name, Handler handler);
    bool HasCommand(std::string_view name) const;

    engine::Status RunFile(const std::filesystem::path& file);
    // fileName is only used in failure lines.
    engine::Status Run(std::istream& script, const std::string& fileName);

    // Helpers for handlers: argument count, "on"/"off", numbers. Each error is a reason for the failure
    // line.
    static engine::Status ExpectArgs(const Command& command, std::size_t count, std::string_view usage);
    static engine::Result<bool> ParseOnOff(const std::string& word);
    static engine::Result<double> ParseSeconds(const std::string& word);
    static engine::Result<int> ParseCount(const std::string& word);

private:
    void AddBuiltInCommands();

    std::map<std::string, Handler, std::less<>> commands_;
};

}  // namespace app
