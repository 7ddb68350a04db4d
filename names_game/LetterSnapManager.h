#pragma once
// LetterSnapManager: one attempt of the letter-snap game. The letters of the name lie in a pond with
// crocodiles; the child touches the first letter and drags it, and each next letter of the name snaps onto
// the held chain when the chain touches it, the chain growing to the left (the name reads right to left).
//
// - Only letters[index] can be taken, by the finger (with no chain yet) or by the chain touching it.
// - The chain grows leftwards: a new letter sits half its width plus half the previous letter's width to
//   the left of the previous one. The chain's anchor follows the finger (plus offSet) by
//   clamp(20 x frame time, 0, 1) of the remaining way, inside x -14 ... 11 and y -6 ... 4.5.
// - The first letter of an attempt plays the pick sound, each later one the attach sound.
// - The finger on a crocodile ("Enemy") while holding the chain loses the attempt: picking stops and the
//   game-over animation runs, ending in a fresh board.
// - The last letter wins: the crocodiles dive, the stray letters fade, the name shows as one word with
//   the completion voice, and 1.2 + 0.3 + 0.5 s after the last pick Next shows.
// - While the board lives, 2D queries report trigger colliders. On Easy only the first crocodile swims; on
//   Hard the swimming loop sound starts one frame after the board begins.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Routine;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LetterIndex;
class LettersColorManager;
class LetterSnapTutorial;

class LetterSnapManager : public ZQD::Singleton<LetterSnapManager> {
public:
    static constexpr float kFollowRate = 20.0f;
    static constexpr float kMinX = -14.0f, kMaxX = 11.0f, kMinY = -6.0f, kMaxY = 4.5f;
    static constexpr float kWordDelaySeconds = 1.2f;
    static constexpr float kChainFadeSeconds = 0.5f;
    static constexpr float kRegroupSeconds = 0.3f;
    static constexpr float kNextAfterRegroupSeconds = 0.5f;

    static inline engine::Event<bool> OnTouchingScreen;
    static inline engine::Event<int> HitWithCroc;

    std::vector<engine::Ref<LetterIndex>> letters;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<engine::Transform> dragableParent;
    engine::Ref<LettersColorManager> lettersColorManager;
    engine::Ref<engine::SpriteRenderer> Alhaadiy;
    engine::Ref<engine::Image> AlhaadiyTitle;
    engine::Ref<engine::GameObject> gameTitle;
    std::vector<engine::Ref<engine::GameObject>> alligators;
    engine::Vector2 targetScaleAlligators;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 offSet;
    engine::Ref<LetterSnapTutorial> tutorial;
    int pickingLayer = ~0;
    int overlappingLayer = ~0;
    int index = 0;
    bool isGameover = false;
    bool isHoldingLetter = false;
    engine::Vector2 middleLetterPosition;
    bool isFirstletter = true;
    std::vector<engine::Ref<LetterIndex>> grabbedLetters;  // the chain, last picked at the back
    bool canGrabLetters = true;

    void CollectLetter(LetterIndex* letter1, LetterIndex* letter2);
    bool IsWordInOrder(int newLetter) const;
    void PickLetter(LetterIndex* letter);
    void OnGameComplete();
    bool IsGameCompleted() const { return index >= static_cast<int>(letters.size()); }
    void CanGrabLetters(bool state) { canGrabLetters = state; }
    void ResetTitleCOlor();

    // The highest set bit of a layer mask (the layer picked letters move to).
    static int LayerMaskToLayer(int mask);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 PointerWorld() const;
    void LoseAttempt(engine::GameObject* crocodile);
    void DisableAlligators();
    engine::Routine StartSwimmingNextFrame();
    engine::Routine FadeInGameWord();
    engine::Routine FadeTitleWord();

    engine::TriggerQueryRequest triggerQueries_;
    bool wasTouching_ = false;
};

}  // namespace ZQD::NamesOfAllah
