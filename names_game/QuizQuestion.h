#pragma once
// QuizQuestion: the card of the true/false quiz (its object is tagged "Question" and has a collider).
//
// - A press on the card (a point query at the finger, on the layers of ignoreRaycast) picks it: it shrinks
//   to half size and the pick sound plays. While held it trails the finger smoothly, inside x -14..11 and
//   y -6..4.5.
// - On release the quiz judges the drop (QuizManager::CheckDistanceFromBuckets); a wrong drop grows the card
//   to 1.2 and sends it home over 0.3 s.
// - While a card is being filed the quiz disables this component, so a press then picks nothing.
// - Its first frame stores its local position as the card's home.
// Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class QuizQuestion : public engine::ScriptBehaviour {
public:
    static constexpr float kMinX = -14.0f, kMaxX = 11.0f, kMinY = -6.0f, kMaxY = 4.5f;
    static constexpr float kFollowRate = 20.0f;
    static constexpr float kHeldScale = 0.5f;
    static constexpr float kWrongDropScale = 1.2f;

    engine::Ref<engine::Camera> mainCamera;
    int ignoreRaycast = engine::Physics2D::DefaultRaycastLayers;
    bool isCorrent = false;
    engine::Ref<engine::Text> questionText;
    bool canPlayPickQuestionAnim = true;
    engine::Ref<engine::GameObject> questionRef;
    engine::Vector3 offSet{0, 0, 0};

    void SetQuestionText(const std::string& question);
    void ResetPosition(engine::Vector2 targetPosition);
    void CompleteQuiz();
    void PlayStatementPickSound();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 PointerWorld() const;
};

}  // namespace ZQD::NamesOfAllah
