#pragma once
// LoadingPopUpScript: the busy-indicator popup ("LoadingPopUp"). Every frame it turns its spinner
// (`signImage`) clockwise by degreesPerSecond (200 by default) times the frame's duration, so the spinner
// keeps the same speed at any frame rate. Screens that take over from a busy indicator find and destroy
// the objects carrying it. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Image.h"

class LoadingPopUpScript : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Image> signImage;
    float degreesPerSecond = 200.0f;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("signImage", signImage);
        visitor.Field("degreesPerSecond", degreesPerSecond);
    }

protected:
    void Update() override;
};
