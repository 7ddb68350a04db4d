/*
 * Lets a single point edit the path it belongs to by looking up the master on each call; without a
 * master the results are null or false.
 */
#include "page/Waypoint.h"

#include "page/WaypointMaster.h"
#include "platform/engine/Transform.h"

engine::Transform* Waypoint::AddPoint() {
    auto* master = GetComponentInParent<WaypointMaster>(true);
    return master ? master->AddPoint() : nullptr;
}

engine::Transform* Waypoint::RemovePoint() {
    auto* master = GetComponentInParent<WaypointMaster>(true);
    return master ? master->RemovePoint() : nullptr;
}

bool Waypoint::IsLastPoint() const {
    auto* master = GetComponentInParent<WaypointMaster>(true);
    // The empty test must come first, because back() on an empty vector is undefined.
    return master && !master->Waypoints.empty() && master->Waypoints.back().Get() == transform();
}

void Waypoint::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("IsDot", IsDot);
    visitor.Field("IsNewStartPoint", IsNewStartPoint);
}
