#include "devtools/CheatUnlocker.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

using engine::Vector2;

namespace {

// This frame's press point: mouse button 0 going down, else the first touch going down.
std::optional<Vector2> PressPoint() {
    if (engine::Input::GetMouseButtonDown(0)) return engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) return touch.position;
    }
    return std::nullopt;
}

}  // namespace

ScreenSide CheatUnlocker::SideOf(Vector2 point, float width, float height) {
    if (width <= 0 || height <= 0 || point.x < 0 || point.y < 0 || point.x > width || point.y > height)
        return ScreenSide::None;
    const int column = std::min(2, static_cast<int>(point.x * 3 / width));
    const int rowFromTop = std::min(2, static_cast<int>((height - point.y) * 3 / height));
    return static_cast<ScreenSide>(rowFromTop * 3 + column);
}

std::string CheatUnlocker::EnteredText() const {
    std::string text;
    for (const TapControl& step : entered)
        text.append(static_cast<std::size_t>(step.tapCount), static_cast<char>('0' + static_cast<int>(step.side)));
    return text;
}

void CheatUnlocker::Tap(ScreenSide side) {
    if (side == ScreenSide::None || AllPasswords.empty()) return;
    const double now = engine::Time::unscaledTime();
    if (!entered.empty() && now - lastTapTime_ > resetSeconds) StartOver();
    lastTapTime_ = now;
    if (!entered.empty() && entered.back().side == side)
        ++entered.back().tapCount;
    else
        entered.push_back(TapControl{side, 1});

    const std::string text = EnteredText();
    bool possible = false;
    for (const std::string& password : AllPasswords) {
        if (password.empty()) continue;
        if (password == text) {
            StartOver();
            SeqSuccess.Invoke(password);
            return;
        }
        if (password.starts_with(text)) possible = true;
    }
    if (!possible) {
        StartOver();
        SeqFailed.Invoke("CheatUnlocker: no password begins with the " + std::to_string(text.size()) + " taps entered");
    }
}

void CheatUnlocker::Update() {
    const std::optional<Vector2> point = PressPoint();
    if (!point) return;
    Tap(SideOf(*point, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
}

void CheatUnlocker::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("resetSeconds", resetSeconds);
}
