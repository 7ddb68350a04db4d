#pragma once
// TweenPositionSequence: moves its object through positionSequence, one tween of the world position after
// another. With offsetFromStartLocation each target is the start position (taken on the first frame) plus the
// piece's endPosition, not the previous piece's. With repeat the next run starts from wherever the object then
// is, so the object tweens from the last target straight to the first one without jumping back. StartTween
// while a run plays starts a second run beside it. Main thread only.
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/tween/Easing.h"

class TweenPositionSequence : public engine::ScriptBehaviour {
public:
    struct TweenPositionSequencePiece {
        engine::Vector3 endPosition;
        float tweenTime = 1.0f;
        engine::Ease easeType = engine::Ease::Linear;

        void Fields(engine::FieldVisitor& visitor);
    };

    TweenPositionSequence() { OptOutOfFrameCalls(); }

    bool repeat = false;
    bool tweenOnStart = false;
    bool offsetFromStartLocation = false;
    std::vector<TweenPositionSequencePiece> positionSequence;
    engine::Vector3 startPosition;

    void StartTween();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
};
