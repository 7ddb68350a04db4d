/*
 * Ties an object's life to the scene that was active when it started, by listening for scene
 * unloads between Start and OnDestroy. Both use the same owner and tag, so the removal matches the
 * subscription.
 */
#include "framework/DestroyOnSceneChange.h"

#include "framework/SceneSwitcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

void DestroyOnSceneChange::Start() {
    currentScene = SceneSwitcher::CurrentScene();
    engine::SceneManager::sceneUnloaded.AddBound(this, kTag,
                                                 [self = engine::Ref<DestroyOnSceneChange>(this)](engine::Scene scene) {
                                                     // The handler holds a Ref instead of the bare
                                                     // pointer, so a component that is already gone is
                                                     // skipped.
                                                     DestroyOnSceneChange* alive = self.Get();
                                                     if (alive && scene.name() == alive->currentScene)
                                                         engine::Object::Destroy(alive->gameObject());
                                                 });
}

void DestroyOnSceneChange::OnDestroy() { engine::SceneManager::sceneUnloaded.RemoveBound(this, kTag); }
