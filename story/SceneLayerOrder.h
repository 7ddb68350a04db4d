#pragma once
// SceneLayerOrder: ChangeLayer() raises its sprite's sorting order to ChangeLayerTo for the rest of the
// current frame, then restores the order it had.
//
// - Asked again before the frame is over, it stays raised and still restores the order it had before the
//   first ask (the second ask does not take the raised order for the one to restore).
// - Switched off while raised (the object deactivated, the component disabled), it restores at once: a
//   stopped frame routine would otherwise leave the sprite in front for good.
// - Without a sprite renderer on its object it does nothing. Main thread only.
#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/SpriteRenderer.h"

class SceneLayerOrder : public engine::ScriptBehaviour {
public:
    SceneLayerOrder() { OptOutOfFrameCalls(); }

    std::int32_t ChangeLayerTo = 0;

    void ChangeLayer();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDisable() override;

private:
    engine::Routine RestoreAtEndOfFrame();
    void Restore();

    // While raised: the sprite and the order it gets back.
    bool pending_ = false;
    engine::Ref<engine::SpriteRenderer> raised_;
    int remembered_ = 0;
};
