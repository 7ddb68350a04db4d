#pragma once
// FadingCanvasHomeScript: fades the home screen in after the intro. At its first frame, when
// ZorlaAppManager::IntroFadeCheck is set (the intro sets it), it activates Image and fades FadingImage to
// alpha 0 over 2 s (linear, after 0.5 s), then clears the flag; later visits show no fade.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Image.h"

class FadingCanvasHomeScript : public engine::ScriptBehaviour {
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kFadeDelaySeconds = 0.5f;

    FadingCanvasHomeScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> FadingImage;
    engine::Ref<engine::GameObject> Image;

    void Fields(engine::FieldVisitor& v) override {
        ScriptBehaviour::Fields(v);
        v.Field("FadingImage", FadingImage);
        v.Field("Image", Image);
    }

protected:
    void Start() override;
};
