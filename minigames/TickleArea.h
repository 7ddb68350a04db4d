#pragma once
// MiniGames::QX::TickleArea: one body area of the tickle game's character, on an object with a 2D
// collider; the object's name identifies it. The tickling controller finds the area under the finger
// and feeds it the pointer (MouseDown / MouseDrag / MouseUp).
//
// - Rubbing: a pointer movement of at least 20 pixels in a frame counts; 0.15 s of rubbing raises
//   OnTickleStart once; 0.15 s accumulated without rubbing discards the progress (shorter slow stretches
//   only pause it).
// - MouseUp raises OnTickleEnd when a tickle was started.
// - Reset (while dragging) re-arms the area: its collider is off for two frames, then it is released
//   and pressed again from the last pointer position, so a finger that keeps rubbing starts a new tickle.
// - Both events are cleared when the area is destroyed.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace MiniGames::QX {

class TickleArea : public engine::ScriptBehaviour {
public:
    enum class TickleType { kNoTickle = 0, kSlightTickle = 1, kFullTickle = 2, kNone = 3 };

    static constexpr float kRubPixelsPerFrame = 20.0f;
    static constexpr float kTickleSeconds = 0.15f;
    static constexpr float kMissedSeconds = 0.15f;

    TickleArea() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<TickleArea>> adjacentAreas;
    std::vector<engine::Ref<TickleArea>> similarAreas;

    TickleType TickleIntensity = TickleType::kNoTickle;
    float tickleTime = 0.0f;
    float missedTickleTime = 0.0f;
    bool hasFiredTicklingStart = false;
    bool isDragging = false;
    engine::Vector3 lastPos;

    engine::Event<TickleArea*> OnTickleStart;
    engine::Event<> OnTickleEnd;

    // One frame of rubbing at this pointer position (screen pixels), frameSeconds long.
    void MouseDrag(engine::Vector2 pointer, float frameSeconds);
    void MouseDown(engine::Vector2 pointer);
    void MouseUp();
    void Tickle();
    void Reset();

    const std::vector<engine::Ref<TickleArea>>& AdjacentAreas() const { return adjacentAreas; }
    const std::vector<engine::Ref<TickleArea>>& SimilarAreas() const { return similarAreas; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine Rearm();
};

}  // namespace MiniGames::QX
