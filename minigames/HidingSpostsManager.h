#pragma once
// ZQD::YV::HidingSpostsManager: one hiding spot of the hide-and-seek game, on an object with a 2D box
// collider that takes taps (the hide-and-seek manager routes each press through a 2D point query).
//
// - A fixed spot without Pemrod shakes (±1.5° about z, 0.2 s a leg) with a quiet tap voice; a new tap
//   restarts the shake. With Pemrod it finds him.
// - A door (isMoveable; its parent object is the hinge) opens in 1 s with its open voice, and after
//   1.2 s either finds Pemrod (and stays open) or, 1 s later, closes in 1 s with its close voice. A tap
//   on an open door closes it; a door takes no tap while it swings.
// - The static CloseDoor event (raised before every new search) snaps every door shut without a sound.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class Coroutine;
class Tween;
}  // namespace engine

namespace ZQD::YV {

struct ObjectStates {
    bool isAnimatable = false;
    std::string animationString;
    bool isMoveable = false;
    engine::Vector3 targetRotation;
    engine::Ref<engine::AudioClip> openVO;
    engine::Ref<engine::AudioClip> closeVO;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 pemrodParentSize{1.0f, 1.0f, 1.0f};
    engine::Vector3 pemrodRotation;
    void Fields(engine::FieldVisitor& visitor);
};

class HidingSpostsManager : public engine::ScriptBehaviour {
public:
    static constexpr float kShakeDegrees = 1.5f;
    static constexpr float kShakeLegSeconds = 0.2f;
    static constexpr float kDoorSwingSeconds = 1.0f;
    static constexpr float kLookSeconds = 1.2f;
    static constexpr float kFoundHoldSeconds = 2.5f;
    static constexpr float kEmptyDoorWaitSeconds = 1.0f;
    static constexpr float kOpenVolume = 0.3f;
    static constexpr float kCloseVolume = 0.5f;

    static inline engine::Event<> CloseDoor;
    static void ResetForTests() { CloseDoor.Clear(); }

    HidingSpostsManager() { OptOutOfFrameCalls(); }

    ObjectStates objectStates;
    bool occupiedPemrod = false;
    bool isDoorOpen = false;
    bool canInteract = true;

    // A tap on the spot's collider.
    void OnMouseDown();
    void CloseDoorHidingSpot();
    void SetPemrodParentInfo(bool value) { occupiedPemrod = value; }
    const ObjectStates& GetPemrodData() const { return objectStates; }
    void SetSortingOrderOfPemrod();
    // Shakes the spot about z (the tap shake and the wiggle hint).
    void Shake();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DoorMovement();
    void OpenDoor();
    void CloseDoorNow(bool playSound);
    engine::Transform* Hinge() const;

    static constexpr std::uintptr_t kCloseTag = 0x4d5;
    std::shared_ptr<engine::Tween> tweener;
    std::shared_ptr<engine::Coroutine> doorRoutine_;
};

}  // namespace ZQD::YV

inline const engine::ResetRegistration registerHidingSpostsManagerReset{
    engine::ResetStage::AppManagers, "HidingSpostsManager", &ZQD::YV::HidingSpostsManager::ResetForTests};
