#pragma once
// LetterIndex: one letter of the name in the letter-snap pond (tag "Letter", a sprite renderer, a trigger
// collider). A letter of the held chain that touches another letter offers it to the board (it is taken if
// it is the one expected next); one that touches a crocodile while the finger is off only resets the title
// colours. When enabled it remembers where it lies, takes its own colour if it is the first letter, and
// listens to the board's touch event (canCollide is the opposite of "the finger is down").
// Main thread only.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerReceiver2D.h"
#include "platform/store/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LetterIndex : public engine::ScriptBehaviour, public engine::TriggerReceiver2D {
public:
    static constexpr float kReturnSeconds = 0.2f;

    LetterIndex() { OptOutOfFrameCalls(); }

    int index = 0;
    bool isFirstLetter = false;
    engine::Color letterColor = engine::Color::White();
    engine::Vector2 letterPosition;
    bool canCollide = true;
    engine::Vector3 TargetPos;
    bool IsCollected = false;

    // The sprite's size in world units, times the object's local scale.
    engine::Vector2 Size() const;

    void OnTouchingScreen(bool isTouching) { canCollide = !isTouching; }
    void SetTargetPos(engine::Vector3 pos, float delay, bool playAnim);
    int GetIndex() const { return index; }
    void ReSetPosition(std::function<void(engine::GameObject*)> callback);
    void ResetColor();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t touchToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ZQD::NamesOfAllah
