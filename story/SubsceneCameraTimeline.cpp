/*
 * Plays a list of camera keys when the story enters a subscene, and can record new keys from the
 * live camera. Entering a subscene copies its list into CamerasData, the working list that
 * PlayCamera hands to CameraTransition and RecordCamera appends to. Playback and recording share
 * one clock, so recorded times count from the start of the latest playback.
 */
#include "story/SubsceneCameraTimeline.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tasks/Tasks.h"
#include "story/CameraTransition.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kSubsceneTag = 0x53434554;  // the master's OnEnterSubscene entry
}

// ---------------------------------------------------------------- life cycle

void SubsceneCameraTimeline::Awake() {
    cam = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>(true);
    if (!master) return;
    master_ = engine::Ref<StoryStepMaster>(master);
    master->OnEnterSubscene.AddBound(this, kSubsceneTag, [this](int n) { Handle_OnChangeSubscene(n); });
}

void SubsceneCameraTimeline::OnDestroy() {
    // Stops the playback task first, then drops the subscription, whose callback holds a bare this
    // and must not outlive the component.
    engine::Tasks::Kill(transition);
    if (StoryStepMaster* master = master_.Get()) master->OnEnterSubscene.RemoveBound(this, kSubsceneTag);
}

// ---------------------------------------------------------------- playing

void SubsceneCameraTimeline::Handle_OnChangeSubscene(int subscene) {
    // Subscenes count from 1 and the list from 0: with three entries, subscene 3 uses element 2,
    // while 0 and 4 are ignored.
    if (subscene < 1 || subscene > static_cast<int>(SubscenesCamerasData.size())) return;
    const SubscenesCameraData& entry = SubscenesCamerasData[static_cast<std::size_t>(subscene - 1)];
    if (!entry.isEnable) return;
    // Replaces the working list, including keys recorded since the last playback.
    CamerasData = entry.CamerasData;
    PlayCamera();
}

void SubsceneCameraTimeline::PlayCamera() {
    index = 0;
    // The old playback must end before the new one starts, or both would drive the same camera.
    engine::Tasks::Kill(transition);
    const engine::Ref<SubsceneCameraTimeline> self(this);
    transition = CameraTransition::Start(cam.Get(), CamerasData, true, [self](int next) {
        if (SubsceneCameraTimeline* timeline = self.Get()) timeline->index = next;
    });
    StartClock();
}

// ---------------------------------------------------------------- recording

void SubsceneCameraTimeline::StartClock() {
    allowTimeStart = true;
    timeStart_ = engine::Time::time();
}

float SubsceneCameraTimeline::time() const {
    return allowTimeStart ? static_cast<float>(engine::Time::time() - timeStart_) : 0.0f;
}

void SubsceneCameraTimeline::RecordCamera() {
    if (!allowTimeStart) StartClock();
    engine::Camera* camera = cam.Get();
    // The first key of an unstarted clock is stamped at about 0 s, and one taken 2.5 s later at
    // about 2.5. Without a camera the field of view falls back to 60.
    CamerasData.emplace_back(transform()->position(), 1.0f, false, time(), camera ? camera->fieldOfView() : 60.0f);
}

void SubsceneCameraTimeline::Fields(engine::FieldVisitor& visitor) {
    // Only the per-subscene lists are visited; keys recorded into CamerasData are not part of
    // them.
    visitor.Field("SubscenesCamerasData", SubscenesCamerasData);
}
