#pragma once
// ObjectRandomPosition: moves its object to one of several places, at random.
//
// - When it wakes it remembers its world position and rotation (once; later moves do not change them) and,
//   with randomOnStart, takes a random place.
// - SetRandomPosition(): a uniform draw over TargetPosition, repeats allowed. SetRandomPositionNotSame():
//   draws from a bag (randomNotSamePosition) so that every place is used once before any is used again; the
//   bag refills when empty and lives for the whole scene. SetRandomPosition leaves the bag alone.
// - Taking a place moves the object there (and turns it as the place is turned, with includeRotation),
//   raises OnPositionChange with the place, then calls Invoke on the place's SceneAnimationEvent if it has
//   one.
// - With no places (or the drawn one gone) a draw logs one warning and changes nothing.
// - RecordPositionIntoTargetPosition() is an authoring aid: it adds a place object named "position" at the
//   current position, under a "<own name> Location" object beside this one (made when missing).
// - Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Transform;
}

class ObjectRandomPosition : public engine::ScriptBehaviour {
public:
    ObjectRandomPosition() { OptOutOfFrameCalls(); }

    bool randomOnStart = false;
    bool includeRotation = false;
    std::vector<engine::Ref<engine::Transform>> TargetPosition;
    engine::CallListOf<engine::Transform*> OnPositionChange{this};
    engine::Vector3 originalPosition;
    engine::Quaternion originalRotation;
    std::vector<std::int32_t> randomNotSamePosition;

    void SetRandomPosition();
    void SetRandomPositionNotSame();
    void RestoreOriginalPosition();
    void MoveToObjectOriginalPosition(engine::Transform* obj);
    void RecordPositionIntoTargetPosition();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    // False (logged) when there is no place to draw from.
    bool HasTargets(const char* operation) const;
    void MoveTo(std::size_t index);
};
