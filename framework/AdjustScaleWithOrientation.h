#pragma once
// ZQD::GameOrientaion::AdjustScaleWithOrientation: gives its object one local scale in portrait and another in
// landscape on the audio-book screen (z is always 0). It hides its object while the screen turns and shows it
// again when the turn has finished. Acts only when the selected content is an audio book; listens from its
// start until it is destroyed.
#include <cstdint>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace ZQD::GameOrientaion {

class AdjustScaleWithOrientation : public engine::ScriptBehaviour {
public:
    AdjustScaleWithOrientation() { OptOutOfFrameCalls(); }

    engine::Vector2 myScale{1, 1};
    engine::Vector2 myScalePortrait{1, 1};

    void SetScale(bool isPortrait);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr std::uintptr_t kTag = 0x05ca1e;
};

}  // namespace ZQD::GameOrientaion
