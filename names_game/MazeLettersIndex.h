#pragma once
// MazeLettersIndex: one letter lying in the maze (letterIndex above 0: a letter of the name; 0 or less: a
// decoy), with a box collider.
//
// - While enabled it listens to MazeCellsIndexManager::GameCompletionEvent: the letter is collected when
//   a 0.5 x 0.5 box on it overlaps a cell of the drawn path.
// - A letter of the name that the drawing finger enters pops out (MazeAnimationsManager); decoys do not
//   react.
// Main thread only.
#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
}

namespace ZQD::NamesOfAllah {

class MazeLettersIndex : public engine::ScriptBehaviour {
public:
    static constexpr float kProbeSize = 0.5f;

    int letterIndex = 0;
    engine::Ref<engine::Camera> mainCamera;
    int targetLayer = ~0;
    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
    bool CanPlayLetterPickSound = true;

    void ThrowRay();
    int GetMazeLetterIndex() const { return letterIndex; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr std::uintptr_t kCompletionTag = 0x4d4c;
    bool pointerInside_ = false;
};

}  // namespace ZQD::NamesOfAllah
