#pragma once
// SplineMover: swims, flies or glides its object along a smooth curve through the points of a waypoint path
// (a crocodile in a pond, a tutorial hand), raising an event at each point it passes.
//
// - The path is a WaypointMaster's point list; the mover only reads its points (world positions), Close,
//   Repeat and repeatType, so the master's own object may stay inactive. The curve is a Catmull-Rom spline
//   through the points: it passes through every point, with the end points repeated on an open path.
// - Order of travel: repeatType Loop with Close goes round and round (the last point back to the first);
//   Loop without Close runs to the last point, then, with Repeat, jumps back to the first and runs again,
//   and without Repeat stops there; Rewind goes back and forth for ever.
// - StartMove puts the object on the first point and moves it at `speed` world units per second (scaled
//   time), z kept. Stop stops it where it stands (StartMove starts from the first point again); Pause and
//   Resume hold and continue it. With onStart it starts by itself on its first frame.
// - Each point reached raises WaypointReached(point index) and then the scene-wired calls of the `events`
//   entries for that point, in list order (also the first point when a loop comes round to it). A call may
//   stop the mover; the move of that frame ends there.
// - orientToPath turns the object's z rotation along the curve.
// - A path of fewer than two points logs one line and does not move.
// Main thread only.
#include <string_view>
#include <vector>

#include "page/WaypointMaster.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

// One scene-wired call raised when the mover reaches the point with this index.
struct SplinePointEvent {
    int point = 0;
    engine::CallList onReached;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("point", point);
        visitor.Field("onReached", onReached);
    }
};

class SplineMover : public engine::ScriptBehaviour {
public:
    engine::Ref<WaypointMaster> pathContainer;
    float speed = 2.0f;
    bool onStart = false;
    bool orientToPath = false;
    std::vector<SplinePointEvent> events;

    engine::Event<int> WaypointReached;

    void StartMove();
    void Stop();
    void Pause();
    void Resume();
    bool IsMoving() const { return moving_ && !paused_; }
    // The point the mover travels from now, and the share of the way to the next (0 to 1).
    int currentPoint() const { return from_; }
    float segmentProgress() const { return t_; }

    // A point of the uniform Catmull-Rom segment from p1 to p2 (p0 and p3 the neighbours), t from 0 to 1.
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3, float t);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
    void Update() override;

private:
    int PointCount() const;
    engine::Vector3 Point(int index) const;
    // The point after `index` in the direction of travel, or -1 at the end of an open pass.
    int Next(int index, int direction) const;
    // The neighbour used to shape the curve beyond `index` (itself at an open end).
    int Beyond(int index, int direction) const;
    engine::Vector3 PositionAt(float t) const;
    float SegmentLength() const;
    // The share of the current segment's length travelled, and the spline parameter at a distance along it.
    float SegmentShare() const;
    float ParameterAt(float distance) const;
    void Place();
    void Reached(int point);

    bool moving_ = false;
    bool paused_ = false;
    int from_ = 0;
    int to_ = 1;
    int direction_ = 1;
    float t_ = 0.0f;
    float travelled_ = 0.0f;
    float z_ = 0.0f;
};
