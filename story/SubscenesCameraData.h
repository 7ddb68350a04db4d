#pragma once
// SubscenesCameraData: the camera keys of one subscene of a SubsceneCameraTimeline; isEnable off leaves the
// camera where it is when the story enters that subscene.
#include <vector>

#include "platform/store/FieldVisitor.h"
#include "story/CameraData.h"

struct SubscenesCameraData {
    bool isEnable = false;
    std::vector<CameraData> CamerasData;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("isEnable", isEnable);
        visitor.Field("CamerasData", CamerasData);
    }
};
