#pragma once
// LetterSnapGamePlacement: the letter-snap entry itself, which makes the board and makes it anew after a
// lost attempt. On its first frame the fade panel goes clear and a board is made (two frames after any old
// one is destroyed), under gameParent or else under the entry itself. ResetLetterSnapGame fades the panel in (0.3 s), makes a fresh board with the reset
// sound and the start-again voice, and fades the panel out (0.5 s).
// Main thread only.
#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Routine;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LetterSnapGamePlacement : public ZQD::Singleton<LetterSnapGamePlacement> {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.5f;

    LetterSnapGamePlacement() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> letterSnap;
    engine::Ref<engine::Transform> gameParent;
    engine::Ref<engine::Image> fadePanel;
    engine::Ref<engine::GameObject> letterSnapRef;
    bool isStart = true;

    void ResetLetterSnapGame();
    // Boards made so far (the first one included).
    int boardsMade() const { return boardsMade_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    engine::Routine PlaceLetterSnapGame();
    engine::Routine Reset();

    int boardsMade_ = 0;
    bool resetting_ = false;
};

}  // namespace ZQD::NamesOfAllah
