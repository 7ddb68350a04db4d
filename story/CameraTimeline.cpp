/*
 * Plays and records lists of camera keys that are shared by id. Awake puts this component's list
 * in the static table, PlayCamera looks a list up there and hands a copy to CameraTransition, and
 * RecordCamera adds keys both to the component and to its table entry. The task reports back
 * through index, which holds the next key.
 */
#include "story/CameraTimeline.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tasks/Tasks.h"
#include "story/CameraTransition.h"

// ---------------------------------------------------------------- life cycle

void CameraTimeline::Awake() {
    cam = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    // try_emplace leaves an existing entry alone and returns false, so the flag tells whether the
    // table entry came from this component.
    ownsRegistration_ = ListCamerasData.try_emplace(id, CamerasData).second;
}

void CameraTimeline::OnDestroy() {
    engine::Tasks::Kill(transition);
    ListCamerasData.clear();
    currentCamData.clear();
}

// ---------------------------------------------------------------- playing

void CameraTimeline::PlayCamera() { PlayCamera(id); }

void CameraTimeline::PlayCamera(const std::string& listId) {
    const auto found = ListCamerasData.find(listId);
    if (found == ListCamerasData.end()) {
        engine::Debug::LogError("cant find the key");
        return;
    }
    index = 0;
    currentCamData = found->second;
    // The old task is killed before the new one starts; otherwise both would go on placing the
    // camera.
    engine::Tasks::Kill(transition);
    const engine::Ref<CameraTimeline> self(this);
    transition = CameraTransition::Start(cam.Get(), currentCamData, false, [self](int next) {
        if (CameraTimeline* timeline = self.Get()) timeline->index = next;
    });
}

// ---------------------------------------------------------------- recording

float CameraTimeline::time() const {
    // The subtraction is done in double and narrowed afterwards, which keeps short intervals exact
    // late in a long session.
    return isStartRecording ? static_cast<float>(engine::Time::time() - recordingStart_) : 0.0f;
}

void CameraTimeline::RecordCamera() {
    // The origin is set before time() is read below, so the first key gets delay 0 and one
    // recorded 2.5 seconds later gets 2.5.
    if (!isStartRecording) {
        isStartRecording = true;
        recordingStart_ = engine::Time::time();
    }
    engine::Camera* camera = cam.Get();
    const CameraData key(transform()->position(), 1.0f, false, time(), camera ? camera->fieldOfView() : 60.0f);
    CamerasData.push_back(key);
    // The table holds this component's list: a recorded key is playable by id at once.
    if (ownsRegistration_)
        if (auto registered = ListCamerasData.find(id); registered != ListCamerasData.end())
            registered->second.push_back(key);
}

void CameraTimeline::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("timelineId", id);  // "id" names the component in scene documents
    visitor.Field("CamerasData", CamerasData);
}
