#pragma once
// SdlInputBridge: turns the window's SDL events into the engine's raw input (platform/input).
//
// - Positions are flipped to engine screen space (bottom-left origin) against Screen::height().
// - The mouse is pointer Input::MousePointerId(button); fingers are pointers 0, 1, ... in the order they
//   touched. SDL's mouse events synthesised from touches are dropped (the finger events carry them).
// - Key repeats are not fed; the mouse's back button (X1) and Android's AC_BACK feed KeyCode::Back.
// - Install() makes it the DesktopWindow's event handler; Translate() is the same for one event (tests).
union SDL_Event;

namespace engine {

class SdlInputBridge {
public:
    static void Install();
    static void Uninstall();
    static void Translate(const SDL_Event& event);
};

}  // namespace engine
