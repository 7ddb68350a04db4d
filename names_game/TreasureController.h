#pragma once
// TreasureController: the treasure box of the treasure entry (its object has a collider). Until the child
// taps it, the box shakes: a 0.3 s shake of its rotation (up to 90 degrees, played there and back), a new
// one every 1.5 s. A tap on the closed box stops the shaking, puts the box upright and raises OpenTreasure;
// later taps do nothing.
//
// While the box lives, 2D point queries also report trigger colliders (its collider may be a trigger).
// Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerQueryRequest.h"

namespace engine {
class Camera;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class TreasureController : public engine::ScriptBehaviour {
public:
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeDegrees = 90.0f;
    static constexpr int kShakeVibrato = 5;
    static constexpr float kShakeRandomness = 10.0f;
    static constexpr float kShakeEverySeconds = 1.5f;

    // Raised when the closed box is tapped.
    static inline engine::Event<> OpenTreasure;

    bool canOpenTreasure = true;
    engine::Ref<engine::Camera> mainCamera;

    engine::Routine PlayBoxVibrateAnim();
    // The tap on the box (what a pointer press on its collider does).
    void Tap();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::TriggerQueryRequest triggerQueries_;
};

}  // namespace ZQD::NamesOfAllah
