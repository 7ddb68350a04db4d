/*
 * Runs a camera through timed keys as one task. Start waits out the gap before a key, Apply sets
 * it or starts its tweens, and the loop goes on without waiting for those tweens, so a long move
 * may still run when the next key is due.
 */
#include "story/CameraTransition.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void CameraTransition::Apply(engine::Camera* camera, const CameraData& key) {
    if (!camera) return;
    engine::Transform* transform = camera->transform();
    if (key.snap) {
        transform->SetPosition(key.position);
        camera->SetFieldOfView(key.fov);
        return;
    }
    engine::DOMove(transform, key.position, key.duration, false);
    const engine::Ref<engine::Camera> cam(camera);
    // The tween can outlive the camera, so both callbacks go through a Ref. SetTarget ties it to
    // the camera, which is how Tweens::Kill(camera) in Start finds it.
    engine::Tweens::To([cam] { return cam ? cam->fieldOfView() : 0.0f; },
                       [cam](float fov) {
                           if (engine::Camera* c = cam.Get()) c->SetFieldOfView(fov);
                       },
                       key.fov, key.duration)
        ->SetTarget(camera);
}

engine::TaskHandle CameraTransition::Start(engine::Camera* camera, std::vector<CameraData> keys, bool killRunningTweens,
                                           std::function<void(int)> onKey) {
    // Everything is passed as a parameter rather than captured: parameters live in the coroutine's
    // frame, while captures would die with this temporary lambda at the first suspension.
    return engine::Tasks::Run([](engine::Ref<engine::Camera> cam, std::vector<CameraData> list, bool kill,
                                 std::function<void(int)> report) -> engine::TaskRoutine {
        float previous = 0.0f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Delays of 1, 3 and 2.5 give waits of 1, 2 and -0.5; the last is not awaited.
            const float wait = list[i].triggerDelay - (i == 0 ? 0.0f : previous);
            previous = list[i].triggerDelay;
            if (wait > 0.0f) co_await engine::Tasks::WaitSeconds(wait);
            // Looked up again after the wait, since the camera may have been destroyed meanwhile.
            engine::Camera* camera = cam.Get();
            if (!camera) co_return;
            if (kill) {
                engine::Tweens::Kill(camera->transform());
                engine::Tweens::Kill(camera);
            }
            Apply(camera, list[i]);
            // After the last of three keys this reports 3, which is one past the end of the list.
            if (report) report(static_cast<int>(i) + 1);
        }
        co_await engine::Tasks::WaitFrame();
    }(engine::Ref<engine::Camera>(camera), std::move(keys), killRunningTweens, std::move(onKey)));
}
