#pragma once
// ColliderDetection: a debugging probe for maze scenes. While the pointer is held it logs "Obstracle" on
// every frame the pointer lies within circleRadius of an obstacle on layerMask. MazeManager: an empty
// component some maze scenes carry. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Camera;
}

namespace ZQD::NamesOfAllah {

class ColliderDetection : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    float circleRadius = 0.1f;
    int layerMask = ~0;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};

class MazeManager : public engine::ScriptBehaviour {
public:
    MazeManager() { OptOutOfFrameCalls(); }
};

}  // namespace ZQD::NamesOfAllah
