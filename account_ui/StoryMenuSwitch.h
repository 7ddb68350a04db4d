#pragma once
// StoryMenuSwitch: how the story menu's settings switches move. A switch is a StateMachine with the states
// "On" and "Off" (global transitions of the same names lead to them) on an object whose child "Knob" is
// the knob. Move sends the state's event and tweens the knob's x to kOnX (on) or 0 (off) over kSeconds
// with a quadratic ease-out; Place does the same at once (a screen showing its stored values).
// The start state follows the switch, so a machine enabled later starts where the switch was left.
// A switch without a machine or a knob moves what it has (the value itself lives elsewhere).
#include <string_view>

namespace engine {
class RectTransform;
class StateMachine;
}  // namespace engine

class StoryMenuSwitch {
public:
    StoryMenuSwitch() = delete;

    static constexpr float kOnX = 34.4f;
    static constexpr float kSeconds = 0.5f;
    static constexpr std::string_view kOn = "On";
    static constexpr std::string_view kOff = "Off";

    static void Move(engine::StateMachine* fsm, bool on);
    static void Place(engine::StateMachine* fsm, bool on);
    static engine::RectTransform* KnobOf(const engine::StateMachine* fsm);
};
