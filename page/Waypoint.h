#pragma once
// Waypoint: one point of a WaypointMaster's path. IsDot: the marker does not travel there, the dot only shows;
// IsNewStartPoint: the marker jumps there (the start of a new stroke). AddPoint and RemovePoint forward to the
// master on this object or its nearest ancestor. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class Waypoint : public engine::ScriptBehaviour {
public:
    Waypoint() { OptOutOfFrameCalls(); }

    bool IsDot = false;
    bool IsNewStartPoint = false;

    engine::Transform* AddPoint();
    engine::Transform* RemovePoint();
    bool IsLastPoint() const;

    void Fields(engine::FieldVisitor& visitor) override;
};
