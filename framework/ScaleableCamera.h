#pragma once
// ScaleableCamera: fits the orthographic camera on its object to a 960 x 540 design. On screens at least
// as wide as 16:9 the view is TARGET_HEIGHT x 0.25 / PIXELS_TO_UNITS high (4.5); on narrower screens the
// size grows so the whole design width stays visible. Runs when it wakes if shouldCalculate is set, and
// whenever AdjustCamera is called. Without a camera on its object nothing changes. Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class ScaleableCamera : public engine::ScriptBehaviour {
public:
    bool shouldCalculate = false;
    float TARGET_WIDTH = 960.0f;
    float TARGET_HEIGHT = 540.0f;
    int PIXELS_TO_UNITS = 30;
    engine::Ref<engine::Camera> myCamera;

    void AdjustCamera();
    // The orthographic size for a screen of width x height pixels.
    float OrthographicSizeFor(float width, float height) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
