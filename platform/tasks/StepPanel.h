#pragma once
// StepPanel: the picture of one range of the step sequencer's steps [firstStep, lastStep], seen through
// its own camera. The sequencer shows the panel of its displayed step and cross-fades to the next one.
//
// - camera: the panel's camera; when not set, the first camera on the panel's object or below it (inactive
//   ones too), looked up on first use.
// - alpha: 0 hidden, 1 fully shown; set by the sequencer. While it is above 0 the camera is enabled, at 0
//   it is disabled. Every sprite under the panel is drawn with its own alpha times the panel's; the sprites'
//   own colours are taken when the panel first fades and given back exactly at alpha 1.
//   NOTE: while a panel is partly faded its sprites' alpha belongs to the panel: an alpha another
//   component sets meanwhile is overwritten at the next fade step (their RGB is left alone).
// - Main thread only.
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {

class Camera;
class SpriteRenderer;

class StepPanel : public ScriptBehaviour {
public:
    StepPanel() { OptOutOfFrameCalls(); }

    int firstStep = 0;
    int lastStep = 0;
    Ref<Camera> camera;

    bool Contains(int step) const { return step >= firstStep && step <= lastStep; }
    Camera* PanelCamera();

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    void Fields(FieldVisitor& visitor) override;

private:
    struct Tinted {
        Ref<SpriteRenderer> sprite;
        float ownAlpha = 1.0f;
    };

    void TakeSpriteColours();

    float alpha_ = 1.0f;
    bool haveColours_ = false;
    std::vector<Tinted> tinted_;
};

}  // namespace engine
