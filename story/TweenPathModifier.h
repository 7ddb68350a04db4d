#pragma once
// TweenPathModifier: speed, pause and play controls for the path tween of the TweenPathAnimation on its
// object, for scene events. The tween is taken on the first frame and kept for reuse once killed.
// Without a path component (or before the first frame) the controls do nothing. Main thread only.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Tween;
}

class TweenPathModifier : public engine::ScriptBehaviour {
public:
    TweenPathModifier() { OptOutOfFrameCalls(); }

    std::shared_ptr<engine::Tween> tween;

    void ChangeSpeed(float newSpeed);
    void PauseAndResetPos();
    void PlayOrResume();

protected:
    void Start() override;
};
