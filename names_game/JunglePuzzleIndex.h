#pragma once
// JunglePuzzleIndex: one place in stage two's jungle (tag "PuzzlePiece", a sprite renderer showing the empty
// place, a collider). Filled by its picture, it counts the picture, plays the drop sound (and a praise voice
// every second picture), hides its empty sprite, shows its skeletal animation and asks for the next picture.
// While it lives it answers the stage's PlayJungleSpines: its animation loops spineName on track 1 and the
// audio source on the animation's object plays. Main thread only.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class SkeletonAnimation;
}

namespace ZQD::NamesOfAllah {

class JunglePuzzleIndex : public engine::ScriptBehaviour {
public:
    JunglePuzzleIndex() { OptOutOfFrameCalls(); }

    int myIndex = 0;
    engine::Ref<engine::SkeletonAnimation> targetSpine;
    std::string spineName;

    void EnableSpine();
    void PlaySpine();
    int GetIndex() const { return myIndex; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Event<>::Token token_ = 0;
    bool subscribed_ = false;
};

}  // namespace ZQD::NamesOfAllah
