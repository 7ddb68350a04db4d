/*
 * Moves its object to the world position of a drawn place and can bring it back. Both draw methods
 * first check that places exist, pick an index in their own way and hand it to MoveTo, which does
 * the move and the notifications. Awake captures the position and rotation that the restore
 * methods use later. The draw without repeats keeps its state in randomNotSamePosition, a list of
 * indices into TargetPosition, so reordering the places in the middle of a round changes what the
 * remaining indices mean.
 */
#include "page/ObjectRandomPosition.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "story/SceneAnimationEvent.h"

void ObjectRandomPosition::Awake() {
    originalPosition = transform()->position();
    originalRotation = transform()->rotation();
    // This has to follow the two captures above; otherwise the drawn place would be remembered as
    // the original one.
    if (randomOnStart) SetRandomPosition();
}

// The callers run this before drawing, so that a random range is never asked for over an empty
// list. The operation text only names the caller in the warning.
bool ObjectRandomPosition::HasTargets(const char* operation) const {
    if (!TargetPosition.empty()) return true;
    engine::Debug::LogWarning(
        fmt::format("ObjectRandomPosition on {}: {} has no TargetPosition to choose from; "
                    "the object stays where it is",
                    gameObject()->Path(), operation));
    return false;
}

void ObjectRandomPosition::SetRandomPosition() {
    if (!HasTargets("SetRandomPosition")) return;
    // The upper bound is exclusive: with 3 places the draw gives 0, 1 or 2, each a valid index.
    MoveTo(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(TargetPosition.size()))));
}

void ObjectRandomPosition::SetRandomPositionNotSame() {
    if (!HasTargets("SetRandomPositionNotSame")) return;
    const auto count = static_cast<std::int32_t>(TargetPosition.size());
    // Indices the list no longer holds cannot be drawn.
    std::erase_if(randomNotSamePosition, [count](std::int32_t index) { return index < 0 || index >= count; });
    // The refill comes after the pruning, so a bag that held nothing but outdated indices is
    // filled again in the same call. A place added in the middle of a round is not in the bag
    // until the next refill.
    if (randomNotSamePosition.empty())
        for (std::int32_t index = 0; index < count; ++index) randomNotSamePosition.push_back(index);
    // The draw picks a slot in the bag, not a place. With the bag at {0, 2, 3}, slot 1 gives place
    // 2 and leaves {0, 3}.
    const int slot = engine::Random::Range(0, static_cast<int>(randomNotSamePosition.size()));
    const auto index = static_cast<std::size_t>(randomNotSamePosition[static_cast<std::size_t>(slot)]);
    // The index leaves the bag before MoveTo runs, so a listener that draws again from
    // OnPositionChange cannot get the same entry. It also means that a missing place uses up its
    // turn.
    randomNotSamePosition.erase(randomNotSamePosition.begin() + slot);
    MoveTo(index);
}

void ObjectRandomPosition::MoveTo(std::size_t index) {
    // A missing place ends the call here, before the object moves and before anything is raised.
    engine::Transform* target = TargetPosition[index].Get();
    if (!target) {
        engine::Debug::LogWarning(
            fmt::format("ObjectRandomPosition on {}: TargetPosition {} is missing; the object stays where it is",
                        gameObject()->Path(), index));
        return;
    }
    transform()->SetPosition(target->position());
    if (includeRotation) transform()->SetRotation(target->rotation());
    // Listeners may destroy the place, so it is held through a Ref and looked up again after
    // Invoke; the raw target pointer must not be used past that point.
    const engine::Ref<engine::Transform> place(target);
    OnPositionChange.Invoke(target);
    if (engine::Transform* reached = place.Get())
        if (auto* event = reached->GetComponent<SceneAnimationEvent>()) event->Invoke();
}

// The rotation is put back only under the same flag that lets MoveTo change it. Nothing is raised
// and the bag stays as it is.
void ObjectRandomPosition::RestoreOriginalPosition() {
    transform()->SetPosition(originalPosition);
    if (includeRotation) transform()->SetRotation(originalRotation);
}

// Sends obj to the position this component remembered, not to one of obj's own. Its rotation is
// left alone, and a null obj is ignored.
void ObjectRandomPosition::MoveToObjectOriginalPosition(engine::Transform* obj) {
    if (obj) obj->SetPosition(originalPosition);
}

// Reuses the first transform found under the parent with the expected name, so siblings with the
// same name share one location object.
void ObjectRandomPosition::RecordPositionIntoTargetPosition() {
    engine::Transform* parent = transform()->parent();
    const std::string locationName = gameObject()->name() + " Location";
    engine::Transform* location = nullptr;
    if (parent) {
        for (engine::Transform* candidate : parent->GetComponentsInChildren<engine::Transform>())
            if (candidate->gameObject()->name() == locationName) {
                location = candidate;
                break;
            }
    }
    if (!location) {
        location = engine::GameObject::CreateInScene(locationName, gameObject()->scene())->transform();
        location->SetParent(parent, false);
    }
    engine::Transform* place = engine::GameObject::CreateInScene("position", gameObject()->scene())->transform();
    // The world position is set before parenting, and parenting with true keeps it, so the place
    // stays at the object's current position wherever the location object is.
    place->SetPosition(transform()->position());
    place->SetParent(location, true);
    TargetPosition.emplace_back(place);
}

void ObjectRandomPosition::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("randomOnStart", randomOnStart);
    visitor.Field("includeRotation", includeRotation);
    visitor.Field("TargetPosition", TargetPosition);
    visitor.Field("OnPositionChange", OnPositionChange);
    // The remembered placement and the bag are visited along with the settings.
    visitor.Field("originalPosition", originalPosition);
    visitor.Field("originalRotation", originalRotation);
    visitor.Field("randomNotSamePosition", randomNotSamePosition);
}

void ObjectRandomPosition::RegisterMethods() {
    using engine::MethodRegistry;
    using P = ObjectRandomPosition;
    static const bool registered =
        MethodRegistry::Register<P>("SetRandomPosition", &P::SetRandomPosition) &&
        MethodRegistry::Register<P>("SetRandomPositionNotSame", &P::SetRandomPositionNotSame) &&
        MethodRegistry::Register<P>("RestoreOriginalPosition", &P::RestoreOriginalPosition) &&
        MethodRegistry::Register<P>("MoveToObjectOriginalPosition", &P::MoveToObjectOriginalPosition) &&
        MethodRegistry::Register<P>("RecordPositionIntoTargetPosition", &P::RecordPositionIntoTargetPosition);
    (void)registered;
}
