/*
 * Applies the selected bundle's type to the listed objects once, so a later selection does not
 * switch them again.
 */
#include "media/AudioSceneController.h"

#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/GameObject.h"

void AudioSceneController::Start() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // Having no bundle counts as not audio, so the objects are switched off.
    const bool audio = bundle && bundle->ClassType() == BundleType::Audio;
    for (const auto& object : gameObjects)
        if (engine::GameObject* alive = object.Get()) alive->SetActive(audio);
}

void AudioSceneController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("gameObjects", gameObjects);
}
