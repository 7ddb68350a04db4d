/*
 * Moves an object along a Catmull-Rom curve at constant speed by turning each frame's distance
 * into progress on the current segment. The segment runs from from_ to to_ in direction_, with
 * travelled_ as distance along it and t_ as the matching curve parameter. Update spends the
 * distance, crossing as many points as it covers, Place writes the position and rotation, and
 * Reached tells the listeners. StartMove must run first, since it sets all of this state and the
 * kept z.
 */
#include "page/SplineMover.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
// SegmentLength and ParameterAt must share this count: both add up the same chords, so a distance
// equal to the measured length lands at the end of the segment.
constexpr int kLengthSamples = 16;
}

engine::Vector3 SplineMover::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                        const engine::Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        // At t = 0 this leaves b and at t = 1 it leaves c, which is why the curve passes through
        // its points. For 0, 0, 10, 10 at t = 0.5 it gives 0.5 * (5 + 7.5 - 2.5) = 5.
        return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (-a + 3.0f * b - 3.0f * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

// ---- life cycle ----

void SplineMover::Start() {
    if (onStart) StartMove();
}

void SplineMover::StartMove() {
    if (PointCount() < 2) {
        engine::Debug::LogWarning("SplineMover: " + gameObject()->name() + " has a path of fewer than two points");
        moving_ = false;
        return;
    }
    // Taken before Place, because Point puts this z on every waypoint it reads.
    z_ = transform()->position().z;
    from_ = 0;
    direction_ = 1;
    to_ = Next(0, 1);
    t_ = 0.0f;
    travelled_ = 0.0f;
    moving_ = true;
    paused_ = false;
    // Puts the object on point 0 at once; no event is raised for that point at the start.
    Place();
}

void SplineMover::Stop() {
    moving_ = false;
    paused_ = false;
}

// Takes hold only while moving, so a stopped mover never becomes paused.
void SplineMover::Pause() { paused_ = moving_; }

void SplineMover::Resume() { paused_ = false; }

void SplineMover::Update() {
    if (!moving_ || paused_ || PointCount() < 2) return;
    float distance = speed * engine::Time::deltaTime();
    // Reached may run calls that stop or pause the mover, so both flags are tested again before
    // more distance is spent.
    while (distance > 0.0f && moving_ && !paused_) {
        const float length = SegmentLength();
        const float remaining = (1.0f - SegmentShare()) * length;
        // A segment of zero length counts as already finished and falls through to the arrival
        // below.
        if (length > 0.0f && distance < remaining) {
            travelled_ += distance;
            t_ = ParameterAt(travelled_);
            break;
        }
        // What is left carries over to the next segment. At speed 2 and a 0.5 s frame the distance
        // is 1; with 0.3 remaining, 0.7 is spent beyond the point.
        distance -= remaining;
        const int arrived = to_;
        int next = Next(arrived, direction_);
        // Rewind turns round at an open end: with three points, arriving at 2 gives no next point,
        // so the direction flips and the next one is 1.
        if (next < 0 && pathContainer && pathContainer->repeatType == WaypointMaster::RepeatType::Rewind) {
            direction_ = -direction_;
            next = Next(arrived, direction_);
        }
        from_ = arrived;
        t_ = 0.0f;
        travelled_ = 0.0f;
        if (next < 0) {
            // The end of an open pass: again from the first point, or stop there.
            if (pathContainer && pathContainer->Repeat) {
                from_ = 0;
                to_ = Next(0, 1);
                direction_ = 1;
                Place();
                // The object already stands on the first point when listeners hear of the last
                // one, and the jump itself raises nothing for point 0.
                Reached(arrived);
                continue;
            }
            // With both ends on the last point and t_ at 0, Place lands exactly there. Clearing
            // moving_ before Reached lets a listener call StartMove again without it being undone.
            to_ = arrived;
            moving_ = false;
            Place();
            Reached(arrived);
            return;
        }
        to_ = next;
        Place();
        Reached(arrived);
        if (length <= 0.0f && SegmentLength() <= 0.0f) break;  // every point in one place: no endless loop
    }
    if (moving_) Place();
}

// ---- the path ----

int SplineMover::PointCount() const { return pathContainer ? static_cast<int>(pathContainer->Waypoints.size()) : 0; }

engine::Vector3 SplineMover::Point(int index) const {
    const auto& points = pathContainer->Waypoints;
    // An index outside the path or an empty entry falls back to the mover's own position.
    if (index < 0 || index >= static_cast<int>(points.size()) || !points[index]) return transform()->position();
    engine::Vector3 position = points[index]->position();
    position.z = z_;
    return position;
}

int SplineMover::Next(int index, int direction) const {
    const int count = PointCount();
    const int next = index + direction;
    if (next >= 0 && next < count) return next;
    const bool closed =
        pathContainer && pathContainer->Close && pathContainer->repeatType == WaypointMaster::RepeatType::Loop;
    // Adding count keeps the remainder from going negative: with four points, 3 forward gives 0
    // and 0 backward gives 3.
    if (closed) return (next + count) % count;
    return -1;
}

int SplineMover::Beyond(int index, int direction) const {
    const int next = Next(index, direction);
    return next < 0 ? index : next;
}

engine::Vector3 SplineMover::PositionAt(float t) const {
    // The outer points follow the direction of travel. Going from 2 to 1 on an open path of four,
    // the neighbours are 3 and 0; going from 0 to 1, they are 0 itself and 2.
    return CatmullRom(Point(Beyond(from_, -direction_)), Point(from_), Point(to_), Point(Beyond(to_, direction_)), t);
}

float SplineMover::SegmentLength() const {
    float length = 0.0f;
    engine::Vector3 previous = PositionAt(0.0f);
    for (int i = 1; i <= kLengthSamples; ++i) {
        const engine::Vector3 point = PositionAt(static_cast<float>(i) / kLengthSamples);
        length += (point - previous).Magnitude();
        previous = point;
    }
    return length;
}

float SplineMover::SegmentShare() const {
    const float length = SegmentLength();
    // Returning 1 for a segment without length avoids dividing by zero and leaves Update no
    // distance to cover on it.
    return length > 0.0f ? travelled_ / length : 1.0f;
}

float SplineMover::ParameterAt(float distance) const {
    // Walks the sampled curve to the sample where `distance` falls and interpolates inside it, so the
    // mover keeps its speed along the curve rather than along the spline's parameter.
    float covered = 0.0f;
    engine::Vector3 previous = PositionAt(0.0f);
    for (int i = 1; i <= kLengthSamples; ++i) {
        const engine::Vector3 point = PositionAt(static_cast<float>(i) / kLengthSamples);
        const float piece = (point - previous).Magnitude();
        // With chords of 0.5 and a distance of 1.25, the third chord matches: (2 + 0.25 / 0.5) /
        // 16 = 0.15625. Chords of zero length are skipped, as they cannot be divided by.
        if (covered + piece >= distance && piece > 0.0f)
            return (static_cast<float>(i - 1) + (distance - covered) / piece) / kLengthSamples;
        covered += piece;
        previous = point;
    }
    // Reached when rounding puts the distance just past the summed chords.
    return 1.0f;
}

void SplineMover::Place() {
    const engine::Vector3 position = PositionAt(t_);
    if (orientToPath) {
        // The heading comes from two points close around t_, clamped so that neither leaves the
        // segment.
        const engine::Vector3 ahead = PositionAt(std::min(1.0f, t_ + 0.01f)) - PositionAt(std::max(0.0f, t_ - 0.01f));
        // With no direction in the plane the previous rotation stays. Otherwise an object heading
        // along +x gets 0 degrees and one heading along +y gets 90.
        if (ahead.x != 0.0f || ahead.y != 0.0f) {
            const float degrees = std::atan2(ahead.y, ahead.x) * 57.2957795f;
            transform()->SetEulerAngles({0.0f, 0.0f, degrees});
        }
    }
    transform()->SetPosition(position);
}

void SplineMover::Reached(int point) {
    // A listener may destroy the mover, so this reference is tested before the events list is
    // touched again. The index loop also rereads the size, which allows for entries added or
    // removed by a call.
    engine::Ref<SplineMover> self(this);
    WaypointReached.Invoke(point);
    for (std::size_t i = 0; self && i < events.size(); ++i)
        if (events[i].point == point) events[i].onReached.Invoke();
}

// ---- fields ----

void SplineMover::Fields(engine::FieldVisitor& visitor) {
    // Only the settings are visited, not the travel state, so a loaded mover stands still until
    // StartMove runs.
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("pathContainer", pathContainer);
    visitor.Field("speed", speed);
    visitor.Field("onStart", onStart);
    visitor.Field("orientToPath", orientToPath);
    visitor.Field("events", events);
}

void SplineMover::RegisterMethods() {
    using engine::MethodRegistry;
    using T = SplineMover;
    // Registered once per process; the chain stops at the first name that fails to register.
    static const bool registered =
        MethodRegistry::Register<T>("StartMove", &T::StartMove) && MethodRegistry::Register<T>("Stop", &T::Stop) &&
        MethodRegistry::Register<T>("Pause", &T::Pause) && MethodRegistry::Register<T>("Resume", &T::Resume);
    (void)registered;
}
