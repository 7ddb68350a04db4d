/*
 * Recognises a hidden tap gesture from a ring of recent press times. Start sets the time origin
 * and fills the ring; Update stores a time for a press in the corner, then tests the whole ring. A
 * full match flips activeToggled, refills the ring and fires one event.
 */
#include "devtools/DevMenu.h"

#include <algorithm>
#include <optional>

#include "backend/PlayFabManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

void DevMenu::Start() {
    startTime_ = engine::Time::time();
    ResetClicks();
}

void DevMenu::ResetClicks() {
    // At least one slot is kept, so the modulus in Update is never zero. kLongAgo makes unused
    // slots fail the time test.
    clickTimes.assign(static_cast<std::size_t>(std::max(ClicksCount, 1)), kLongAgo);
    clickTimesIndex = 0;
}

bool DevMenu::InCorner(float x, float y) const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // On a 1280 by 720 screen with 0.1 the side is 128, so x must be at least 1152 and y at least
    // 592.
    const float side = ActivateAreaSize * width;
    return x >= width - side && height - y <= side;
}

void DevMenu::Update() {
    std::optional<engine::Vector2> point;
    if (engine::Input::GetMouseButtonDown(0)) {
        point = engine::Input::mousePosition();
    } else if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) point = touch.position;
    }
    if (!point || clickTimes.empty() || !InCorner(point->x, point->y)) return;

    // Subtracting as double before narrowing keeps the float small and precise.
    const float now = static_cast<float>(engine::Time::time() - startTime_);
    clickTimes[static_cast<std::size_t>(clickTimesIndex)] = now;
    clickTimesIndex = (clickTimesIndex + 1) % static_cast<int>(clickTimes.size());
    // With five slots and a 2 second window, presses at 10.0, 10.4, 10.8, 11.2 and 11.6 match,
    // since all are past 9.6. A fifth press at 12.1 fails on 10.0, the slot the next press
    // overwrites.
    if (!std::all_of(clickTimes.begin(), clickTimes.end(), [&](float time) { return time >= now - WaitTime; })) return;
    const bool enable = activeToggled;
    activeToggled = !activeToggled;
    ResetClicks();
    engine::Debug::Log(enable ? "DevMenu: shown" : "DevMenu: hidden");
    if (enable)
        enableEvent.Invoke();
    else
        disableEvent.Invoke();
}

void DevMenu::SwitchCatalog() {
    PlayFabManager* manager = PlayFabManager::Instance();
    // Used only while no mode is stored.
    const std::string fallback = manager && manager->isBuildForDeveloper ? "On" : "Off";
    const std::string mode = engine::Preferences::GetString(PlayFabManager::kDevModeKey, fallback);
    const std::string next = mode == "On" ? "Off" : "On";
    engine::Preferences::SetString(PlayFabManager::kDevModeKey, next);
    (void)engine::Preferences::Save();
    engine::Debug::LogFormat("DevMenu: developer catalog {}", next);
    disableEvent.Invoke();
}

void DevMenu::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<DevMenu>("SwitchCatalog", &DevMenu::SwitchCatalog) &&
        engine::MethodRegistry::Register<DevMenu>("ResetClicks", &DevMenu::ResetClicks);
    (void)registered;
}

void DevMenu::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ActivateAreaSize", ActivateAreaSize);
    visitor.Field("ClicksCount", ClicksCount);
    visitor.Field("WaitTime", WaitTime);
    visitor.Field("enableEvent", enableEvent);
    visitor.Field("disableEvent", disableEvent);
}
