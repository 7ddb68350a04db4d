#pragma once
// CheatUnlocker: the tap-sequence recogniser of the hidden developer menu. The screen is cut into a 3 x 3
// grid of ScreenSide squares; every press (mouse button 0, else the first touch going down) adds its
// square to the sequence entered so far. A password is written as the digits of its squares, one digit
// per tap (TopLeft 0 ... BottomRight 8): "2228" is three taps top right, then one bottom right.
//
// - SeqSuccess is raised with the password as soon as the entered taps spell one of AllPasswords; the
//   sequence then starts over. When the taps can no longer become any password, SeqFailed is raised with
//   the reason and the sequence starts over. A password that begins another one wins over the longer one.
// - A pause longer than `resetSeconds` between two taps starts the sequence over (silently).
// - `entered` holds the sequence so far as steps (a square and how many taps in a row it got).
// - No passwords: presses are ignored. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

enum class ScreenSide {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    None
};

// One step of a tap sequence.
class TapControl {
public:
    ScreenSide side = ScreenSide::None;
    int tapCount = 0;
    bool operator==(const TapControl&) const = default;
};

class CheatUnlocker : public engine::ScriptBehaviour {
public:
    CheatUnlocker() { UpdateOnlyOnInput(); }

    float resetSeconds = 3.0f;
    std::vector<std::string> AllPasswords;
    std::vector<TapControl> entered;

    engine::Event<const std::string&> SeqSuccess;
    engine::Event<const std::string&> SeqFailed;

    // The square of a screen point (screen pixels, y up); None off the screen.
    static ScreenSide SideOf(engine::Vector2 point, float width, float height);
    // Adds one tap on a square, as a press there would.
    void Tap(ScreenSide side);
    // The entered sequence as password text.
    std::string EnteredText() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    void StartOver() { entered.clear(); }

    double lastTapTime_ = 0.0;
};
