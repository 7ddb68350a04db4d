/*
 * Hides a scene change behind a fading image. Fade runs the fade-in first, and its completion
 * starts the asynchronous load with activation held back. SceneLoaded is the gate: it is called
 * when the fade-in ends and again after the load is ready, and lets the scene activate once both
 * flags are set. A delayed PlayFadeOut then leads to DestroyCover, and the callback runs from
 * OnDestroy.
 */
#include "framework/SceneSwitchingCanvas.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace {

constexpr const char* kSceneLoadedMethod = "SceneLoaded";
constexpr const char* kPlayFadeOutMethod = "PlayFadeOut";

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterDelayedCalls() {
    static const bool registered =
        engine::MethodRegistry::Register<SceneSwitchingCanvas>(kSceneLoadedMethod,
                                                               &SceneSwitchingCanvas::SceneLoaded) &&
        engine::MethodRegistry::Register<SceneSwitchingCanvas>(kPlayFadeOutMethod, &SceneSwitchingCanvas::PlayFadeOut);
    (void)registered;
}

}  // namespace

SceneSwitchingCanvas::SceneSwitchingCanvas() {
    OptOutOfFrameCalls();
    // Invoke looks its targets up by name, so they are registered before a cover can schedule one;
    // the static inside makes later calls do nothing.
    RegisterDelayedCalls();
}

void SceneSwitchingCanvas::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("backgroundImage", backgroundImage);
}

void SceneSwitchingCanvas::Fade(const std::string& sceneName, std::function<void()> destroyCallback) {
    DestroyCallback = std::move(destroyCallback);
    AnimatingImage* image = backgroundImage.Get();
    if (!image) {
        OnFadeInDone(sceneName);
        return;
    }
    image->FadeIn([self = engine::Ref<SceneSwitchingCanvas>(this), sceneName] {
        if (SceneSwitchingCanvas* alive = self.Get()) alive->OnFadeInDone(sceneName);
    });
}

void SceneSwitchingCanvas::OnFadeInDone(const std::string& sceneName) {
    LoadSceneMethod(sceneName);
    isFadeInComplete = true;
    SceneLoaded();
}

void SceneSwitchingCanvas::LoadSceneMethod(const std::string& sceneName) {
    StartCoroutine(LoadSceneRoutine(sceneName));
}

engine::Routine SceneSwitchingCanvas::LoadSceneRoutine(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!operation) {
        engine::Debug::LogError("SceneSwitchingCanvas: cannot load the scene '" + sceneName + "'");
        // With no operation to wait for, SceneLoaded could never pass its checks, so the fade-out
        // is started directly.
        PlayFadeOut();
        co_return;
    }
    operation->allowSceneActivation = false;
    sceneLoadingOpertation = operation;
    bool reported = false;
    while (!operation->isDone()) {
        // The loop keeps polling while activation is held, so reported limits the delayed call to
        // one. If the load is ready at 1.0 s, SceneLoaded runs at 1.25 s and the fade-out starts
        // at 1.5 s.
        if (!reported && operation->progress() >= kLoadedProgress) {
            reported = true;
            isSceneLoaded = true;
            Invoke(kSceneLoadedMethod, kStepDelaySeconds);
        }
        co_await engine::NextFrame{};
    }
}

void SceneSwitchingCanvas::SceneLoaded() {
    // activationAllowed_ turns away a second call, which would otherwise schedule another
    // fade-out.
    if (!isSceneLoaded || !isFadeInComplete || activationAllowed_) return;
    if (!sceneLoadingOpertation) return;
    activationAllowed_ = true;
    sceneLoadingOpertation->allowSceneActivation = true;
    Invoke(kPlayFadeOutMethod, kStepDelaySeconds);
}

void SceneSwitchingCanvas::PlayFadeOut() {
    AnimatingImage* image = backgroundImage.Get();
    if (!image) {
        DestroyCover();
        return;
    }
    image->FadeOut([self = engine::Ref<SceneSwitchingCanvas>(this)] {
        if (SceneSwitchingCanvas* alive = self.Get()) alive->DestroyCover();
    });
}

void SceneSwitchingCanvas::DestroyCover() {
    if (engine::GameObject* object = gameObject()) engine::Object::Destroy(object);
}

void SceneSwitchingCanvas::OnDestroy() {
    // The member is emptied before the call, so the callback cannot be run a second time through
    // it.
    std::function<void()> callback = std::exchange(DestroyCallback, nullptr);
    if (callback) callback();
}
