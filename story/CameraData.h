#pragma once
// CameraData: one key of a camera timeline: where the camera goes, its field of view there, how long the
// move takes and when it starts, counted from the start of the playback. Plain scene data.
#include "platform/store/FieldVisitor.h"
#include "platform/store/Math.h"

struct CameraData {
    engine::Vector3 position;
    bool snap = false;
    float duration = 1.0f;
    float triggerDelay = 0.0f;
    float fov = 60.0f;

    CameraData() = default;
    CameraData(engine::Vector3 position_, float duration_, bool snap_, float triggerDelay_, float fov_)
        : position(position_), snap(snap_), duration(duration_), triggerDelay(triggerDelay_), fov(fov_) {}

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("position", position);
        visitor.Field("snap", snap);
        visitor.Field("duration", duration);
        visitor.Field("triggerDelay", triggerDelay);
        visitor.Field("fov", fov);
    }
};
