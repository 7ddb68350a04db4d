/*
 * Gathers the step navigation buttons as the component wakes, then switches their game objects on
 * or off by direction through one shared walk. The buttons are held as handles, so a reader first
 * checks that a button still exists. A separate list of scene and subscene keys is appended to and
 * searched, and the button walk does not consult it.
 */
#include "story/SceneNavButtonMaster.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {
// The underscore keeps pairs apart: (1, 23) gives "1_23" while (12, 3) gives "12_3".
std::string Key(int scene, int subscene) { return std::to_string(scene) + "_" + std::to_string(subscene); }
}  // namespace

void SceneNavButtonMaster::Awake() {
    buttons.clear();
    for (StepNavButton* button : engine::Runtime::Get().FindObjectsOfType<StepNavButton>())
        buttons.emplace_back(button);
}

StepNavButton* SceneNavButtonMaster::GetStepNavButton() const {
    for (const auto& button : buttons)
        if (StepNavButton* live = button.Get()) return live;
    return nullptr;
}

void SceneNavButtonMaster::EnableBoth() {
    EnableForward();
    EnableBackward();
}

void SceneNavButtonMaster::DisableBoth() {
    DisableBackward();
    DisableForward();
}

void SceneNavButtonMaster::internal_ShowButton(StepNavButton::Direction direction, bool show) {
    try {
        for (const auto& ref : buttons) {
            StepNavButton* button = ref.Get();
            // Buttons before the destroyed one are already switched by now; those after it keep
            // their state.
            if (!button) throw std::runtime_error("a step button was destroyed");
            if (button->direction == direction) button->gameObject()->SetActive(show);
        }
    } catch (const std::exception& error) {
        engine::Debug::Log(fmt::format("SceneNavButtonMaster: {}", error.what()));
    }
}

bool SceneNavButtonMaster::IsSubsceneButtonHasBeenDisable(int scene, int subscene) const {
    return std::find(subscenesButton.begin(), subscenesButton.end(), Key(scene, subscene)) != subscenesButton.end();
}

void SceneNavButtonMaster::WhitelistSubsceneButton(int scene, int subscene) {
    subscenesButton.push_back(Key(scene, subscene));
}
