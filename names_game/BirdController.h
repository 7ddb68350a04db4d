#pragma once
// BirdController: a bird sitting on the scratch card (tag "Bird", a box collider, a skeletal animation).
//
// - On its first frame it may turn to a random whole-degree rotation, plays its idle animation looping and,
//   with hasIdle, its idle sound looping.
// - BirdFlySpine (once): the flying sound, the fly animation looping (mixed in over 0.4 s), and a linear
//   flight over flyDuration to 10 units ahead along its forward direction; when it lands out there the game
//   counts the flight and the bird is gone.
// - It flies too when the card is completed (ScratchGame::PlayBirdSpine), unless it is already flying.
// Main thread only.
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class SkeletonAnimation;
class Tween;
}  // namespace engine

namespace ZQD::NamesOfAllah {

struct BirdData {
    std::string idleSpine;
    std::string flySpine;
    float flyDuration = 1.5f;
    bool hasIdle = false;
    engine::Ref<engine::AudioClip> idle;
    engine::Ref<engine::AudioClip> flying;
    engine::Ref<engine::AudioSource> audioSource;
    bool isRotatable = false;

    void Fields(engine::FieldVisitor& visitor);
};

class BirdController : public engine::ScriptBehaviour {
public:
    static constexpr float kFlyMixSeconds = 0.4f;
    static constexpr float kFlightLength = 10.0f;

    BirdController() { OptOutOfFrameCalls(); }

    BirdData birdData;
    engine::Ref<engine::SkeletonAnimation> referanceBird;
    bool isSpinePlayed = false;
    std::shared_ptr<engine::Tween> tweener;

    void BirdFlySpine();
    void PlayBirdSpineOnGameCompletion();
    void SetBirdsRotation();
    void PlayBirdSounds(engine::AudioClip* clip, bool isLoop);
    engine::Vector3 GetTergetPosition() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::uint64_t token_ = 0;
    bool subscribed_ = false;
};

}  // namespace ZQD::NamesOfAllah
