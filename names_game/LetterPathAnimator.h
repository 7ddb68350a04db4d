#pragma once
// LetterPathAnimator: one stroke of the follow-the-dots tutorial, on an object whose SplineMover moves a
// marker (the object's first child) along the letter's path.
//
// - Enabled: the mover starts (StartMove) after the game's delayAfterEachWordFinish, and the waypoint it
//   starts on is marked at once (the mover reports only the points it arrives at).
// - ShowCircle (wired to the mover's point events): on the first pass it makes a circle at the waypoint
//   reached and keeps it in the game's circle list; the stroke's last circle is made hidden. On later passes
//   it shows the next circle of the list, keeping the stroke's last one hidden.
// - DisableWaypointArrow (the end of the stroke): after the delay the marker hides and the stroke's last
//   circle shows.
// Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class SplineMover;

namespace engine {
class Transform;
}

namespace ZQD::NamesOfAllah {

class LetterPathAnimator : public engine::ScriptBehaviour {
public:
    LetterPathAnimator() { OptOutOfFrameCalls(); }

    engine::Ref<SplineMover> spline;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    int index = 0;
    int lastIndex = -1;

    void StartStroke();
    void ShowCircle();
    void DisableWaypointArrow();
    void DisableArrowAfterDelay();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace ZQD::NamesOfAllah
