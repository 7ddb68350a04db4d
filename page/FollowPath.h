#pragma once
// FollowPath: moves a WaypointMaster's marker along the master's points (the master adds it to the marker).
//
// One pass takes at most as many steps as there are points. Each step takes the master's next point: a dot
// (IsDot) hides the arrow head and shows the dot 0.3 s later without moving; a new start point (IsNewStartPoint)
// turns the marker towards it, and 0.3 s later the marker jumps there and the dot shows; any other point the
// marker travels to at the master's Speed, arriving when closer than 0.1, and its dot shows. When the pass is
// over the run waits DelayBeforeRepeat, puts the marker back on the first point (open repeating paths only),
// clears the trail and, unless Repeat is off, starts the next pass.
// Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Coroutine;
class Routine;
class Transform;
}  // namespace engine
class WaypointMaster;

class FollowPath : public engine::ScriptBehaviour {
public:
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kPointDelaySeconds = 0.3f;

    FollowPath() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> nextWaypoint;
    engine::Ref<WaypointMaster> waypointMaster;

    void StartMovement();
    void StopMovement();
    void SetWayPoint(WaypointMaster* wm) { waypointMaster = engine::Ref<WaypointMaster>(wm); }
    bool MoveToPoint(engine::Transform* point);
    void LookAt(engine::Transform* target);
    bool IsWaypointIsDot() const;
    bool IsWaypointIsNewStartPoint() const;
    void RepositionArrow(engine::Transform* point);

protected:
    void Start() override;

private:
    engine::Routine Movement();

    std::shared_ptr<engine::Coroutine> movement_;
};
