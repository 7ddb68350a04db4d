#pragma once
// SubsceneCameraTimeline: one list of camera keys per subscene of its story scene, played when the story
// enters that subscene (OnEnterSubscene of the StoryStepMaster on its object or nearest above it).
//
// - Entering subscene n plays SubscenesCamerasData[n - 1] when that entry exists and is enabled; otherwise
//   nothing changes and a playback under way goes on.
// - PlayCamera restarts from the first key of CamerasData; before each key the camera's running tweens are
//   killed without completing (CameraTransition).
// - RecordCamera appends a key taken from the camera now, timed from the start of the current playback (or
//   of the first recording when nothing has played).
// - The subscription is removed when the component is destroyed; the playback task ends with the camera.
// - Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"
#include "story/CameraData.h"
#include "story/SubscenesCameraData.h"

namespace engine {
class Camera;
}
class StoryStepMaster;

class SubsceneCameraTimeline : public engine::ScriptBehaviour {
public:
    SubsceneCameraTimeline() { OptOutOfFrameCalls(); }

    std::vector<SubscenesCameraData> SubscenesCamerasData;
    engine::Ref<engine::Camera> cam;
    engine::TaskHandle transition;
    bool allowTimeStart = false;
    std::vector<CameraData> CamerasData;
    int index = 0;

    void Handle_OnChangeSubscene(int subscene);
    void PlayCamera();
    void RecordCamera();
    // Seconds since the current playback (or the first recording) began; 0 before either.
    float time() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartClock();

    engine::Ref<StoryStepMaster> master_;
    double timeStart_ = 0.0;
};
