#pragma once
// CameraTransition: the task that walks a camera through a list of keys, shared by both camera timelines.
//
// - Each key starts at its triggerDelay after the start of the playback (waits are the differences between
//   successive keys; a key earlier than the one before starts at once). It then moves the camera's object to
//   the key's world position and tweens the field of view to the key's fov over the key's duration; a snap
//   key sets both at once.
// - The task walks its own copy of the keys: whatever happens to the list it was started from (another
//   playback, the owner's table cleared) does not change a playback under way.
// - killRunningTweens: before each key, the camera's running tweens (object and camera) are killed without
//   completing.
// - onKey(index) runs after each key is applied, with the index of the next key. The task ends one frame
//   after the last key, and at once when the camera is destroyed. It is untagged: step changes leave it.
// - Main thread only.
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tasks/TaskHandle.h"
#include "story/CameraData.h"

namespace engine {
class Camera;
}

class CameraTransition {
public:
    static engine::TaskHandle Start(engine::Camera* camera, std::vector<CameraData> keys, bool killRunningTweens,
                                    std::function<void(int)> onKey);

    // Puts the camera on one key (the move and fov change of that key).
    static void Apply(engine::Camera* camera, const CameraData& key);
};
