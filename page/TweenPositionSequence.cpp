/*
 * Builds a tween sequence from the list of pieces and, when repeating, lets its completion start
 * the next one. Start records the start position that offset targets are measured from, so it has
 * to run before an offset run begins.
 */
#include "page/TweenPositionSequence.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void TweenPositionSequence::TweenPositionSequencePiece::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("endPosition", endPosition);
    visitor.Field("tweenTime", tweenTime);
    visitor.Field("easeType", easeType);
}

void TweenPositionSequence::Start() {
    startPosition = transform()->position();
    if (tweenOnStart) StartTween();
}

void TweenPositionSequence::StartTween() {
    auto sequence = engine::Tweens::Sequence();
    for (const auto& piece : positionSequence) {
        // With a start of (1,0,0) and offsets (2,0,0) and (5,0,0), the targets are (3,0,0) and
        // (6,0,0): offsets do not add up.
        const engine::Vector3 target = offsetFromStartLocation ? startPosition + piece.endPosition : piece.endPosition;
        sequence->Append(engine::DOMove(transform(), target, piece.tweenTime, false)->SetEase(piece.easeType));
    }
    // An empty list is not repeated, as its restarts would move nothing.
    if (repeat && !positionSequence.empty()) {
        // The callback can outlive this component, so it holds a checked reference instead of a
        // bare this.
        engine::Ref<TweenPositionSequence> self(this);
        sequence->OnComplete([self] {
            if (self) self->StartTween();
        });
    }
}

void TweenPositionSequence::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("repeat", repeat);
    visitor.Field("tweenOnStart", tweenOnStart);
    visitor.Field("offsetFromStartLocation", offsetFromStartLocation);
    visitor.Field("positionSequence", positionSequence);
}

void TweenPositionSequence::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<TweenPositionSequence>("StartTween", &TweenPositionSequence::StartTween);
    (void)registered;
}
