#pragma once
// UiCommands: the scripted driver's commands that touch and read the screen, added to a ScriptDriver:
//   tap PATH | tap X Y        press and release on an object's centre (or a screen point)
//   drag PATH X Y             press on the object, move to screen point X Y over a few frames, release
//   press PATH | press X Y    put a finger down and keep it there
//   move X Y                  move the held finger to screen point X Y over a few frames
//   release                   lift the held finger where it is
//   key back | key LETTER     the device back key, or a letter key A to Z
//   type TEXT                 text typed on the keyboard (into the focused input field)
//   expect-text PATH TEXT     a component of the object has a "text" field equal to TEXT
//   shot NAME                 a screenshot, NAME.png in the --shots folder (or the working folder)
// Screen points are engine screen pixels, origin at the bottom-left. Presses run their own frames (one
// for the press, one for the release), as a finger would.
#include <filesystem>

namespace app {

class ScriptDriver;

class UiCommands {
public:
    static void AddTo(ScriptDriver& driver, std::filesystem::path shotsDir);
};

}  // namespace app
