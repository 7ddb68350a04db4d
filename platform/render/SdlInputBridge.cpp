/*
 * Translates SDL events into Input's feed calls. Install registers Translate with DesktopWindow;
 * Translate then drops events it has no use for, maps buttons, keys and fingers to Input's own
 * ids, and converts positions to pixels with a bottom-left origin using Screen's current size. The
 * finger table is the one piece of state kept between events: an entry lives from finger down to
 * finger up, or until Uninstall clears the table.
 */
#include "platform/render/SdlInputBridge.h"

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {

// SDL counts y downwards from the top. On a 720 high screen, y = 20 becomes 700.
Vector2 FromWindow(int x, int y) { return Vector2(static_cast<float>(x), static_cast<float>(Screen::height() - y)); }

// SDL reports touches as fractions of the window, not pixels. On 1280 x 720, (0.5, 0.25) becomes
// (640, 540).
Vector2 FromTouch(float x, float y) {
    return Vector2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2, so
// the value can't just be shifted.
std::optional<int> MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_AC_BACK: return KeyCode::Back;
        default: break;
    }
    // Offset arithmetic needs F1 to F12 to be consecutive in KeyCode, as they are in SDL: F3 is F1
    // plus 2. The keypad digits below rely on the same rule.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    // SDL places keypad 0 after keypad 9, so it falls outside the range above.
    if (key == SDLK_KP_0) return KeyCode::Keypad0;
    // Printable keys, Escape, Return, Backspace, Tab and Delete share their ASCII values.
    if (key > 0 && key < 128) {
        // The name lookup is the filter: an ASCII value with no KeyCode name is reported as no
        // key.
        KeyCode code = static_cast<KeyCode>(key);
        if (!KeyCodeName(code).empty()) return code;
    }
    return std::nullopt;
}

// Finger ids from SDL are large; pointers are small numbers, reused once a finger lifts.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

// Returns the finger's pointer id, or with create set assigns the lowest free one. If fingers hold
// 0 and 1 and the first lifts, the next finger gets 0. The negative result means an unknown
// finger, which callers must check before feeding Input.
int PointerForFinger(SDL_FingerID finger, bool create) {
    auto& fingers = Fingers();
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    if (!create) return -100;
    int id = 0;
    // The break leaves before the increment, so id is still the free number that was just tested.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [_, used] : fingers) taken = taken || used == id;
        if (!taken) break;
    }
    fingers[finger] = id;
    return id;
}

}  // namespace

void SdlInputBridge::Install() { DesktopWindow::SetEventHandler(&SdlInputBridge::Translate); }

// Clearing the table keeps fingers held at this moment from occupying ids after a later Install;
// their remaining motion and up events are then ignored as unknown.
void SdlInputBridge::Uninstall() {
    DesktopWindow::SetEventHandler({});
    Fingers().clear();
}

void SdlInputBridge::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also send mouse events made up from touches, marked with this id. The finger
            // cases already handle those touches, so letting these through would feed each one
            // twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Must come before MouseButton, which has no number for this button and would cause it
            // to be dropped.
            if (event.button.button == SDL_BUTTON_X1) {
                down ? Input::FeedKeyDown(KeyCode::Back) : Input::FeedKeyUp(KeyCode::Back);
                return;
            }
            auto button = MouseButton(event.button.button);
            if (!button) return;
            Vector2 at = FromWindow(event.button.x, event.button.y);
            down ? Input::FeedPointerDown(Input::MousePointerId(*button), at)
                 : Input::FeedPointerUp(Input::MousePointerId(*button), at);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Motion belongs to no button, so it uses one fixed pointer id, whereas presses use an
            // id per button.
            Input::FeedPointerMove(Input::kMousePointerId, FromWindow(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            Input::FeedScroll(Vector2(event.wheel.preciseX, event.wheel.preciseY));
            return;
        case SDL_FINGERDOWN:
            Input::FeedPointerDown(PointerForFinger(event.tfinger.fingerId, true),
                                   FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION: {
            // A lookup without create, so motion from a finger whose press was not seen here
            // doesn't start a pointer.
            int id = PointerForFinger(event.tfinger.fingerId, false);
            if (id >= 0) Input::FeedPointerMove(id, FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        }
        case SDL_FINGERUP: {
            int id = PointerForFinger(event.tfinger.fingerId, false);
            if (id < 0) return;
            Input::FeedPointerUp(id, FromTouch(event.tfinger.x, event.tfinger.y));
            // Erased only after the up is fed; from here on the id can go to another finger.
            Fingers().erase(event.tfinger.fingerId);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key produces repeated down events; only the first one reaches Input.
            if (event.key.repeat) return;
            auto key = ToKeyCode(event.key.keysym.sym);
            if (!key) return;
            event.type == SDL_KEYDOWN ? Input::FeedKeyDown(*key) : Input::FeedKeyUp(*key);
            return;
        }
        // Typed characters arrive here as UTF-8 with layout and modifiers already applied,
        // separately from the key events above.
        case SDL_TEXTINPUT: Input::FeedText(event.text.text); return;
        default: return;
    }
}

}  // namespace engine
