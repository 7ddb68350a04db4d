#pragma once
// PointerEvent: one pointer change, in the order it happened, for the UI EventSystem (a plain record).
//
// - pointerId: the mouse buttons are negative (-1 left, -2 right, -3 middle: Input::MousePointerId(b));
//   fingers are their finger ids (0 and up). Mouse motion is one Move with pointerId -1 whatever buttons
//   are held.
// - button: the mouse button (0 left, 1 right, 2 middle) for the mouse, 0 for a finger.
// - position: engine screen space (pixels, bottom-left origin, y up); delta: the movement since that
//   pointer's previous event.
// - Scroll carries the wheel movement in scrollDelta (y up positive) at the mouse position.
// - canceled marks an Up the system forced (focus lost, touch taken away): end drags, do not click.
#include "platform/store/Math.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up, Scroll };

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    int button = 0;
    Vector2 scrollDelta;
    bool canceled = false;
};

}  // namespace engine
