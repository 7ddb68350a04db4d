#pragma once
// SceneLayerOrder: ChangeLayer() raises its sprite's sorting order to ChangeLayerTo for the rest of the
// current frame, then restores the order it had.
#include <cstdint>

#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

class SceneLayerOrder : public engine::ScriptBehaviour {
public:
    SceneLayerOrder() { OptOutOfFrameCalls(); }

    std::int32_t ChangeLayerTo = 0;

    void ChangeLayer();
    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Routine ChangeForOneFrame();
};
