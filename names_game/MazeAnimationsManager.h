#pragma once
// MazeAnimationsManager: the presentation of one maze copy.
//
// - Start: three frames after the copy appears, each letter of the name flies in turn from the title row
//   into the maze (animationCompletionDuration each, with the placement sound), shows in the maze and its
//   flying copy fades; the title row shows and the maze then takes input.
// - A letter of the name passed by the drawing finger pops out: on Easy with the touch sound and a bounce
//   (1.1 times, out and back, 0.3 s each way); on Hard silently and still.
// - The win: the letters' colliders go off, the title row hides, the name shows in full, input ends, the
//   completion sounds play and the shell's Next button shows.
// - The obstacle fade-out is a second way to finish, for bindings in the scene.
// Main thread only.
#include <functional>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/store/FieldVisitor.h"

namespace engine {
class GameObject;
class Routine;
class SpriteRenderer;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class MazeAnimationsManager : public ZQD::Singleton<MazeAnimationsManager> {
public:
    static constexpr float kPlacedPause = 0.01f;
    static constexpr float kLetterPickSoundAgainSeconds = 0.7f;
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kObstacleFadeSeconds = 0.3f;
    static constexpr float kWordFadeSeconds = 0.2f;
    static constexpr float kWordGrowSeconds = 0.3f;

    // One letter of the name: where it lies in the maze, and the copy that flies in from the title row.
    struct MazeLettersData {
        engine::Ref<engine::Transform> letter;
        engine::Ref<engine::Transform> targetLetter;

        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("letter", letter);
            visitor.Field("targetLetter", targetLetter);
        }
    };

    bool easy = true;
    engine::Ref<engine::SpriteRenderer> AlHaadiy;
    engine::Ref<engine::SpriteRenderer> AlHaadiyWord;
    std::vector<MazeLettersData> mazeLettersData;
    std::vector<engine::Ref<engine::SpriteRenderer>> obstracles;
    float animationCompletionDuration = 0.3f;
    engine::Ref<engine::GameObject> titleLettersParent;
    engine::Event<int, bool> TitleLettersAnimation;
    std::vector<int> lettersStack;
    bool IsHoldingTouch = false;

    engine::Routine PlayMazeGameStartAnimation(std::function<void()> CompletionCallback);
    void PlayLettersPopoutAnimation(engine::Transform* letter, int letterIndex);
    void PlayGameCompletionAnimation();
    void PlayObstraclesFadeOutAnimation();
    void ManageColliderOfLetters(bool isEnabled);
    engine::Routine CanPlayLetterPickSoundAgain(engine::Ref<engine::Transform> letter, float delay);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Update() override;
};

}  // namespace ZQD::NamesOfAllah
