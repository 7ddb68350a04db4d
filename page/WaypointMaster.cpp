/*
 * Holds the point list and the cursor that the marker's FollowPath steps through. Awake attaches
 * that FollowPath, OnEnable and OnDisable start and stop it, and GetNextWaypoint moves
 * currentWaypointIndex, which ShowTrail and ResetTrail also use. The authoring methods change the
 * list at its end and create or destroy the point objects along with the entries.
 */
#include "page/WaypointMaster.h"

#include <string>

#include "page/FollowPath.h"
#include "page/Waypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// ---- life cycle ----

void WaypointMaster::Awake() {
    ResetTrail();
    if (!target) {
        if (engine::Transform* mesh = transform()->Find("Mesh")) {
            target = engine::Ref<engine::GameObject>(mesh->gameObject());
        } else {
            target = engine::Ref<engine::GameObject>(engine::GameObject::Create("Marker"));
        }
    }
    // OnEnable and OnDisable find this component through target, so it has to be attached before
    // the first run can start.
    target->AddComponent<FollowPath>()->SetWayPoint(this);
}

void WaypointMaster::OnEnable() {
    if (auto* follow = target ? target->GetComponent<FollowPath>() : nullptr) follow->StartMovement();
}

void WaypointMaster::OnDisable() {
    if (auto* follow = target ? target->GetComponent<FollowPath>() : nullptr) follow->StopMovement();
}

void WaypointMaster::OnDestroy() { ClearAllPoints(); }

// ---- the path ----

engine::Transform* WaypointMaster::GetNextWaypoint() {
    const int count = static_cast<int>(Waypoints.size());
    // Leaves the cursor alone and keeps the indexing below away from an empty list.
    if (count == 0) return nullptr;
    switch (repeatType) {
        case RepeatType::Loop:
            // With 3 points and the cursor at 2, the step gives 3, which wraps to 0. Without Close
            // the caller gets null there, yet the cursor already stands on the first point; the
            // next call then returns the second.
            if (++currentWaypointIndex >= count) {
                currentWaypointIndex = 0;
                if (!Close) return nullptr;
            }
            return Waypoints[currentWaypointIndex].Get();
        case RepeatType::Rewind:
            // A single point has nowhere to go back and forth to: the marker stays on it.
            if (count == 1) {
                currentWaypointIndex = 0;
            } else if (currentWaypointIndex != 0 && currentWaypointIndex != count - 1) {
                currentWaypointIndex += inverse;
            } else {
                // At either end the step is taken against inverse, which then flips. For 4 points,
                // starting at index 0 with inverse -1, the cursor goes to 1 and inverse becomes 1;
                // then 2 and 3 follow; at 3 it steps back to 2 and inverse is -1 again.
                currentWaypointIndex -= inverse;
                inverse = -inverse;
            }
            return Waypoints[currentWaypointIndex].Get();
    }
    return nullptr;
}

void WaypointMaster::ShowTrail(int index) {
    if (index == kCurrentIndex) index = currentWaypointIndex;
    // An index out of range or a destroyed point is ignored, so a bad argument from a call by name
    // does no harm to the trail.
    if (index < 0 || index >= static_cast<int>(Waypoints.size()) || !Waypoints[index]) return;
    Waypoints[index]->gameObject()->SetActive(true);
}

void WaypointMaster::ShowArrowEnd(bool isTrue) {
    if (!target) return;
    // Only the image is switched, not its object, so the marker stays active and can keep moving
    // while hidden.
    if (auto* head = target->GetComponentInChildren<engine::Image>(true)) head->SetEnabled(isTrue);
}

void WaypointMaster::ResetTrail() {
    // Starts at 1: the first point's visibility is left as it is, so the start of the path is not
    // hidden.
    for (std::size_t i = 1; i < Waypoints.size(); ++i)
        if (Waypoints[i]) Waypoints[i]->gameObject()->SetActive(false);
    currentWaypointIndex = 0;
}

void WaypointMaster::ClearAllPoints() {
    for (auto& point : Waypoints)
        if (point) engine::Object::DestroyImmediate(point->gameObject());
    // Dropping the entries makes IsWaypointNull true and restarts the numbering in AddPoint.
    Waypoints.clear();
}

// ---- authoring ----

engine::Transform* WaypointMaster::AddPoint() {
    engine::Transform* holder = transform()->Find("Point");
    if (!holder) {
        auto* created = engine::GameObject::Create("Point");
        created->transform()->SetParent(transform(), false);
        holder = created->transform();
    }
    // The number is the list size plus one, so a fourth point is "Point 4", and a name freed by
    // RemovePoint is used again.
    auto* point = engine::GameObject::Create("Point " + std::to_string(Waypoints.size() + 1));
    point->AddComponent<engine::RectTransform>();
    point->transform()->SetParent(holder, false);
    point->AddComponent<Waypoint>();
    auto* image = point->AddComponent<engine::Image>();
    // Only the first point of a path gets the start sprite; later ones are dots.
    image->SetSprite(Waypoints.empty() ? ArrowStartSprite.Get() : DotSprite.Get());
    if (image->sprite()) image->SetNativeSize();

    // Used for the first point, and also when a neighbour needed below has been destroyed.
    engine::Vector3 position = transform()->position();
    if (Waypoints.size() == 1 && Waypoints[0]) {
        position = Waypoints[0]->position() + point->transform()->forward();
    } else if (Waypoints.size() >= 2 && Waypoints.back() && Waypoints[Waypoints.size() - 2]) {
        const engine::Vector3 last = Waypoints.back()->position();
        // Continues the last segment by its own length: points at x 1 and 3 put the new one at x
        // 5.
        position = last + (last - Waypoints[Waypoints.size() - 2]->position());
    }
    point->transform()->SetPosition(position);
    engine::Vector3 local = point->transform()->localPosition();
    // Flattens the point onto the holder's plane. This has to follow SetPosition, which would
    // otherwise bring a depth back in.
    local.z = 0;
    point->transform()->SetLocalPosition(local);
    point->transform()->SetLocalScale(engine::Vector3::One());
    Waypoints.emplace_back(point->transform());
    return point->transform();
}

engine::Transform* WaypointMaster::RemovePoint() {
    if (Waypoints.empty()) return nullptr;
    // The object is destroyed while the entry still refers to it; popping first would lose the way
    // to it.
    if (Waypoints.back()) engine::Object::DestroyImmediate(Waypoints.back()->gameObject());
    Waypoints.pop_back();
    // Returns the new last point, or the master's own transform once the path is empty, so null on
    // entry to an empty list stays distinct from removing the final point.
    return Waypoints.empty() ? transform() : Waypoints.back().Get();
}

// ---- fields ----

void WaypointMaster::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("target", target);
    engine::SpriteRefAccess::Visit(visitor, "DotSprite", DotSprite);
    engine::SpriteRefAccess::Visit(visitor, "ArrowStartSprite", ArrowStartSprite);
    visitor.Field("DelayBeforeRepeat", DelayBeforeRepeat);
    visitor.Field("Waypoints", Waypoints);
    visitor.Field("Speed", Speed);
    visitor.Field("Close", Close);
    visitor.Field("Repeat", Repeat);
    visitor.Field("repeatType", repeatType);
    visitor.Field("currentWaypointIndex", currentWaypointIndex);
    visitor.Field("inverse", inverse);
}

void WaypointMaster::RegisterMethods() {
    using engine::MethodRegistry;
    using T = WaypointMaster;
    // The static runs the registration once however often this is called, and && stops at the
    // first name that fails.
    static const bool registered = MethodRegistry::Register<T>("ShowTrail", &T::ShowTrail) &&
                                   MethodRegistry::Register<T>("ShowArrowEnd", &T::ShowArrowEnd) &&
                                   MethodRegistry::Register<T>("ResetTrail", &T::ResetTrail) &&
                                   MethodRegistry::Register<T>("ClearAllPoints", &T::ClearAllPoints);
    (void)registered;
}
