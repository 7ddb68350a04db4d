/*
 * Runs the marker's walk as a coroutine that asks the master for one point after another and shows
 * the trail as it goes. Start puts the marker on the first point, StartMovement launches the run,
 * and StopMovement ends it with the trail cleared and the marker back at the start. The master is
 * held by Ref and tested again after each wait, because it can go away while the coroutine sleeps.
 */
#include "page/FollowPath.h"

#include "page/LookAtRotation.h"
#include "page/Waypoint.h"
#include "page/WaypointMaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void FollowPath::Start() {
    if (!waypointMaster || waypointMaster->Waypoints.empty()) return;
    const auto& points = waypointMaster->Waypoints;
    RepositionArrow(points.front().Get());
    nextWaypoint = points.size() > 1 ? points[1] : points[0];
}

void FollowPath::StartMovement() { movement_ = StartCoroutine(Movement()); }

void FollowPath::StopMovement() {
    if (waypointMaster) {
        waypointMaster->ResetTrail();
        if (!waypointMaster->Waypoints.empty()) RepositionArrow(waypointMaster->Waypoints.front().Get());
    }
    if (movement_) StopCoroutine(movement_);
    movement_.reset();
}

engine::Routine FollowPath::Movement() {
    if (!waypointMaster || waypointMaster->Waypoints.empty()) co_return;
    int step = 0;
    while (waypointMaster) {
        WaypointMaster* master = waypointMaster.Get();
        // The count ends a pass even if the master would go on handing out points: with 4 points,
        // step 4 gives null without asking for a fifth.
        engine::Transform* next =
            step >= static_cast<int>(master->Waypoints.size()) ? nullptr : master->GetNextWaypoint();
        if (!next) {
            co_await engine::WaitForSeconds{master->DelayBeforeRepeat};
            if (!waypointMaster) co_return;
            master = waypointMaster.Get();
            // A closed path skips the jump, so its next pass sets out from where the last one
            // ended.
            if (!master->Close && master->Repeat && !master->Waypoints.empty())
                RepositionArrow(master->Waypoints.front().Get());
            master->ResetTrail();
            if (!master->Repeat) co_return;
            step = 0;
            continue;
        }
        nextWaypoint = engine::Ref<engine::Transform>(next);
        if (IsWaypointIsDot()) {
            master->ShowArrowEnd(false);
            co_await engine::WaitForSeconds{kPointDelaySeconds};
            if (!waypointMaster) co_return;
            waypointMaster->ShowTrail(WaypointMaster::kCurrentIndex);
            ++step;
            continue;
        }
        // Turned once per leg, before the start-point test, so a marker about to jump already
        // faces its goal.
        LookAt(next);
        if (IsWaypointIsNewStartPoint()) {
            co_await engine::WaitForSeconds{kPointDelaySeconds};
            if (!waypointMaster) co_return;
            waypointMaster->ShowArrowEnd(true);
            RepositionArrow(nextWaypoint.Get());
            waypointMaster->ShowTrail(WaypointMaster::kCurrentIndex);
            ++step;
            continue;
        }
        bool arrived = false;
        do {
            if (!waypointMaster || !nextWaypoint) co_return;
            waypointMaster->ShowArrowEnd(true);
            arrived = MoveToPoint(nextWaypoint.Get());
            co_await engine::NextFrame{};
        } while (!arrived);
        if (!waypointMaster) co_return;
        waypointMaster->ShowTrail(WaypointMaster::kCurrentIndex);
        ++step;
    }
}

bool FollowPath::MoveToPoint(engine::Transform* point) {
    if (!point) return true;
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 there = point->position();
    const engine::Vector3 offset = there - here;
    const float distance = offset.Magnitude();
    // Returning here also keeps the distance from being zero in the division below.
    if (distance < kArrivalDistance) return true;
    const float speed = waypointMaster ? waypointMaster->Speed : 0.0f;
    const float stepLength = speed * engine::Time::deltaTime();
    // At distance 0.5 and Speed 2, a 0.1 s frame moves 0.2, which is 0.4 of the offset; a 0.3 s
    // frame would move 0.6 and lands on the point instead. Arrival is reported by the next call,
    // which finds the distance under the limit.
    transform()->SetPosition(stepLength >= distance ? there : here + offset * (stepLength / distance));
    return false;
}

void FollowPath::LookAt(engine::Transform* target) {
    if (target) transform()->SetRotation(LookAtRotation::Facing(transform()->position(), target->position()));
}

// A point without a Waypoint component is neither a dot nor a new start, so the marker travels to
// it.
bool FollowPath::IsWaypointIsDot() const {
    auto* point = nextWaypoint ? nextWaypoint->GetComponent<Waypoint>() : nullptr;
    return point && point->IsDot;
}

bool FollowPath::IsWaypointIsNewStartPoint() const {
    auto* point = nextWaypoint ? nextWaypoint->GetComponent<Waypoint>() : nullptr;
    return point && point->IsNewStartPoint;
}

void FollowPath::RepositionArrow(engine::Transform* point) {
    if (point) transform()->SetPosition(point->position());
}
