#pragma once
// AudioSceneController: switches a set of scene objects on for audio books and off for every other title,
// at its first frame (the selected bundle, DataControllerSynopsisScene::catalogBundle). Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
}

class AudioSceneController : public engine::ScriptBehaviour {
public:
    AudioSceneController() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
