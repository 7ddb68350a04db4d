#pragma once
// ScrollAppearancrManager: the den's toy-strip panel, which the arrow moves up and down: it remembers
// where it stood when the den started. Main thread only.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/tween/Tween.h"

class ScrollAppearancrManager : public engine::ScriptBehaviour {
public:
    ScrollAppearancrManager() { OptOutOfFrameCalls(); }

    engine::Vector3 scrollInitialPosition{0, 0, 0};

    engine::Vector3 GetScrollPanelInitialPosition() const;
    void ResetPosition();
    // Moves the panel to the local height over the given time.
    std::shared_ptr<engine::Tween> ButtomScrollMovement(float localY, float seconds);

protected:
    void Awake() override;
};
