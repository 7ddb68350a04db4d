#pragma once
// CameraTimeline: moves the camera on its object through a list of keys when a scene event calls
// PlayCamera. Lists are registered by id in one table for the content scene, so a camera can also play
// another component's list by its id.
//
// - Coming alive, the component registers CamerasData under id; an id already registered keeps its first
//   list. When any CameraTimeline is destroyed the table and the current list are cleared for all; the next
//   one to come alive starts a new table.
// - PlayCamera(id) restarts this component's playback from the first key of that list. An id that is not
//   registered logs "cant find the key" and plays nothing (a playback under way goes on).
// - Each playback walks its own copy of its keys (CameraTransition), so a later PlayCamera elsewhere or a
//   destroyed timeline does not change a playback under way.
// - RecordCamera appends a key taken from the camera now, timed from the first recording call.
// - The step panel on the object only switches its camera on and off with the panel's fade; it never places
//   the camera, so there is no camera control to take over from it.
// - In scene documents `id` is stored as "timelineId": "id" is the document's own reference id.
// - Main thread only.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"
#include "story/CameraData.h"

namespace engine {
class Camera;
}

class CameraTimeline : public engine::ScriptBehaviour {
public:
    CameraTimeline() { OptOutOfFrameCalls(); }

    static inline std::map<std::string, std::vector<CameraData>> ListCamerasData;
    static inline std::vector<CameraData> currentCamData;

    std::string id;
    std::vector<CameraData> CamerasData;
    engine::Ref<engine::Camera> cam;
    engine::TaskHandle transition;
    bool isStartRecording = false;
    int index = 0;

    void PlayCamera();
    void PlayCamera(const std::string& listId);
    void RecordCamera();
    // Seconds since the first RecordCamera (0 before it).
    float time() const;

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        ListCamerasData.clear();
        currentCamData.clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    double recordingStart_ = 0.0;
    bool ownsRegistration_ = false;
};

inline const engine::ResetRegistration registerCameraTimelineReset{engine::ResetStage::AppManagers, "CameraTimeline",
                                                                   &CameraTimeline::ResetForTests};
