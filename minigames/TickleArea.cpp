/*
 * Turns per-frame pointer samples into one start and one end event. MouseDown clears both timers,
 * MouseDrag fills them, and Tickle latches hasFiredTicklingStart so that further drags do nothing
 * until MouseUp. Rearm replays that release and press by itself, after an effect has finished
 * under a finger that is still down.
 */
#include "minigames/TickleArea.h"

#include "platform/engine/RefField.h"
#include "platform/physics/Collider2D.h"

namespace MiniGames::QX {

void TickleArea::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("adjacentAreas", adjacentAreas);
    visitor.Field("similarAreas", similarAreas);
}

void TickleArea::OnDestroy() {
    OnTickleStart.Clear();
    OnTickleEnd.Clear();
}

void TickleArea::MouseDrag(engine::Vector2 pointer, float frameSeconds) {
    if (hasFiredTicklingStart) return;
    const engine::Vector2 last{lastPos.x, lastPos.y};
    const float distance = (pointer - last).Magnitude();
    if (distance >= kRubPixelsPerFrame) {
        missedTickleTime = 0.0f;
        // With frames of 0.04 s the sum runs 0.04, 0.08, 0.12, 0.16, so the fourth rubbing frame
        // fires.
        tickleTime += frameSeconds;
        if (tickleTime >= kTickleSeconds) Tickle();
    } else {
        missedTickleTime += frameSeconds;
        if (missedTickleTime >= kMissedSeconds) {
            tickleTime = 0.0f;
            missedTickleTime = 0.0f;
        }
    }
    lastPos = {pointer.x, pointer.y, 0.0f};
}

void TickleArea::MouseDown(engine::Vector2 pointer) {
    isDragging = true;
    lastPos = {pointer.x, pointer.y, 0.0f};
    tickleTime = 0.0f;
    missedTickleTime = 0.0f;
}

void TickleArea::MouseUp() {
    if (hasFiredTicklingStart) OnTickleEnd.Invoke();
    hasFiredTicklingStart = false;
    isDragging = false;
}

void TickleArea::Tickle() {
    // Set before the event, because a listener may call MouseUp from inside it, and MouseUp raises
    // OnTickleEnd only when the flag is set.
    hasFiredTicklingStart = true;
    OnTickleStart.Invoke(this);
}

void TickleArea::Reset() {
    if (isDragging) StartCoroutine(Rearm());
}

engine::Routine TickleArea::Rearm() {
    engine::Collider2D* collider = GetComponent<engine::Collider2D>();
    if (collider) collider->SetEnabled(false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    MouseUp();
    MouseDown({lastPos.x, lastPos.y});
    if (collider) collider->SetEnabled(true);
}

}  // namespace MiniGames::QX
