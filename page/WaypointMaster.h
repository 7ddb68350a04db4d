#pragma once
// WaypointMaster: an animated guide along a list of points. A marker (an arrow head) travels from point to point
// (its FollowPath does the moving); each point's object is a trail dot that shows as the marker reaches it, so a
// trail builds up behind the marker. At the end of a pass the trail is cleared and, with Repeat, the run starts
// again after DelayBeforeRepeat.
//
// - GetNextWaypoint advances currentWaypointIndex. Loop: the next point; past the last, back to 0 and no point
//   (the pass is over) unless Close, which gives the first point. Rewind: back and forth (4 points: 2, 3, 4, 3,
//   then 2 ...), never ending a pass by itself; a one-point path stays on its point.
// - Wakes with the trail reset and a marker: target, else the child "Mesh", else a new empty object. Enabling
//   starts the marker's run, disabling stops it on the first point with the trail cleared; destroying the master
//   destroys its points.
// - ShowTrail(999) shows the point at currentWaypointIndex.
// - The points live under the child "Point" and are named "Point 1", "Point 2", ... (AddPoint).
// Main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class WaypointMaster : public engine::ScriptBehaviour {
public:
    enum class RepeatType { Loop = 0, Rewind = 1 };
    static constexpr int kCurrentIndex = 999;

    WaypointMaster() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Sprite> DotSprite;
    engine::Ref<engine::Sprite> ArrowStartSprite;
    float DelayBeforeRepeat = 0.55f;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    float Speed = 4.9f;
    bool Close = false;
    bool Repeat = true;
    RepeatType repeatType = RepeatType::Loop;
    int currentWaypointIndex = 0;
    int inverse = -1;

    engine::Transform* GetNextWaypoint();
    void ShowTrail(int index);
    void ShowArrowEnd(bool isTrue);
    void ResetTrail();
    bool IsWaypointNull() const { return Waypoints.empty(); }
    void ClearAllPoints();
    engine::Transform* AddPoint();
    engine::Transform* RemovePoint();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

template <>
struct engine::EnumNames<WaypointMaster::RepeatType> {
    static constexpr std::string_view names[] = {"Loop", "Rewind"};
};
