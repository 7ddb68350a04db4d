/*
 * Reads the shared load state, falling back to an invalid scene, empty name or null operation.
 */
#include "platform/services/SceneInstance.h"

namespace engine {

Scene SceneInstance::scene() const {
    if (!state_ || !state_->scene.IsValid()) return Scene();
    return state_->scene;
}

const std::string& SceneInstance::sceneName() const {
    // Static because the returned reference must outlive the call.
    static const std::string empty;
    return state_ ? state_->sceneName : empty;
}

std::shared_ptr<AsyncOperation> SceneInstance::ActivateAsync() const {
    if (!state_ || !state_->load) return nullptr;
    state_->load->allowSceneActivation = true;
    return state_->load;
}

}  // namespace engine
