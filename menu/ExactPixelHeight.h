#pragma once
// ExactPixelHeight: one frame after it comes alive, scales its rect's height by the mean of the nearest
// canvas scaler's reference height / screen height and reference width / screen width; the width stays.
// Without a canvas scaler or a screen size nothing changes.
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

class ExactPixelHeight : public engine::ScriptBehaviour {
public:
    ExactPixelHeight() { OptOutOfFrameCalls(); }

    void Apply();

protected:
    void Start() override;

private:
    engine::Routine ApplyNextFrame();
};
