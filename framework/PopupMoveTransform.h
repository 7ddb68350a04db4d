#pragma once
// PopupMoveTransform: one sliding part of a popup, added by Popup to each of its animated parts on the
// first show and reused by every later show and hide.
// - originalYPos is the part's local y at rest; -1 means "not recorded yet", so it is taken from the
//   part's current local y before each slide while it still reads -1 (a part really resting at y = -1 is
//   re-recorded every time).
// - The slide distance is the reference-resolution height of the CanvasScaler on the root of the part's
//   parent (the popup canvas); without one, the screen height.
// - Show puts the part above (kTopToBottom) or below (kBottomToTop) the screen by that distance and
//   slides it to its rest position; Hide slides it from rest down (kTopToBottom) or up (kBottomToTop).
//   A slide stops any earlier slide of the same part, whose callback then never runs. The callback runs
//   when the slide ends; never once the part is destroyed.
// - Main thread only.
#include <functional>

#include "framework/PopupMovementType.h"
#include "platform/engine/Component.h"
#include "platform/engine/RefField.h"
#include "platform/tween/Easing.h"

class PopupMoveTransform : public engine::Component {
public:
    using CompletionCallback = std::function<void()>;

    PopupMoveTransform() { OptOutOfFrameCalls(); }

    float originalYPos = -1.0f;

    void Show(PopupMovementType showAnimType, float animTime, float startDelay, engine::Ease showEase,
              CompletionCallback callback);
    void Hide(PopupMovementType hideAnimType, float animTime, float endDelay, engine::Ease hideEase,
              CompletionCallback callback);

    // The distance a part slides: see the header comment.
    float SlideDistance() const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void RecordRestPosition();
    void Slide(float toY, float animTime, float delay, engine::Ease ease, CompletionCallback callback);
};
