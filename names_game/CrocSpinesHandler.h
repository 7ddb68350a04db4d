#pragma once
// CrocSpinesHandler: one crocodile of the letter-snap pond (tag "Enemy", a box collider, a skeletal
// animation, optionally a SplineMover that swims it along a path).
//
// - First frame: notes its sorting order, takes its index, listens for a bite call, allows picking, and on
//   Hard (with canMove) swims (the swimming animation, looping) from the next frame.
// - SetBiteSpine(index) for its own index: stops swimming on Hard, comes to the front (order 10), bites,
//   and when the bite ends the board is built anew.
// - The dive at completion and the drown of the touched crocodile play the bite on track 1, then freeze
//   that track and hide the crocodile (after 0.58 s and 0.5 s).
// Main thread only.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Routine;
class SkeletonAnimation;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class CrocSpinesHandler : public engine::ScriptBehaviour {
public:
    static constexpr float kDiveSeconds = 0.58f;
    static constexpr float kDrownSeconds = 0.5f;
    static constexpr int kBiteSortingOrder = 10;

    CrocSpinesHandler() { OptOutOfFrameCalls(); }

    std::string idleSpine;
    std::string biteSpine;
    std::string swimmingSpine;
    engine::Ref<engine::SkeletonAnimation> crocRef;
    bool canMove = true;
    int myIndex = 0;
    int previousSortingOrder = 0;
    int CrocIndex = 0;

    void SetBiteSpine(int index);
    void PlaySpine();
    void RotateCroc();
    void SetIdleSpine();
    void SetSwimmingSpine();
    void PlayCrocDivingSpine();
    engine::Routine PlayDrownSpine(std::function<void(bool)> callback);
    bool isSwimming() const { return swimming_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine PlayDivingSpine();
    engine::Routine Swim();
    engine::Routine Idle();
    void Freeze(int track);

    std::uint64_t biteToken_ = 0;
    bool subscribed_ = false;
    bool swimming_ = false;
};

}  // namespace ZQD::NamesOfAllah
