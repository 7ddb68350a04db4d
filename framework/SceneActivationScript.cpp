/*
 * Switches on a list of objects one frame at a time through a coroutine.
 */
#include "framework/SceneActivationScript.h"

#include "platform/engine/RefField.h"

void SceneActivationScript::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("gameObjects", gameObjects);
}

engine::Routine SceneActivationScript::ActivateOnePerFrame() {
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        // Resolved only when its turn comes; an absent entry still uses up its frame.
        if (engine::GameObject* object = gameObjects[i].Get()) object->SetActive(true);
        co_await engine::WaitForEndOfFrame{};
    }
}
