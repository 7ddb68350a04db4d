#pragma once
// DevMenu: the hidden developer menu's gesture: `ClicksCount` quick presses (mouse button 0, else the first
// touch going down) in the top-right corner square, the last `ClicksCount` of them within `WaitTime`
// seconds. The square's side is `ActivateAreaSize` times the screen width. Each recognised gesture fires
// one of two scene-wired events, alternating: the first the disable event, the second the enable event,
// and so on; the taps then start over.
//
// - SwitchCatalog flips the preference "DevMode" between "On" (the developer catalog of PlayFabManager)
//   and "Off"; an unset preference counts as "On" when PlayFabManager's isBuildForDeveloper is set. It then
//   fires the disable event.
// - Times are seconds since the menu started (its scene's load, as placed in a scene).
// - Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class DevMenu : public engine::ScriptBehaviour {
public:
    static constexpr float kLongAgo = -3.4028235e38f;

    DevMenu() { UpdateOnlyOnInput(); }

    float ActivateAreaSize = 0.1f;
    int ClicksCount = 5;
    float WaitTime = 2.0f;
    engine::CallList enableEvent{this};
    engine::CallList disableEvent{this};

    std::vector<float> clickTimes;
    int clickTimesIndex = 0;
    bool activeToggled = false;

    void SwitchCatalog();
    void ResetClicks();
    // Whether a screen point (pixels, y up) lies in the corner square.
    bool InCorner(float x, float y) const;

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { RegisterMethods(); }
    void Start() override;
    void Update() override;

private:
    double startTime_ = 0.0;
};
