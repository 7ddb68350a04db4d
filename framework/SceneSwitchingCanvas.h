#pragma once
// SceneSwitchingCanvas: a fading cover that loads a scene behind it. Fade: the background image fades in,
// the scene loads with activation held back, and once both the fade-in and the load (progress 0.9) are
// done the scene is activated and, 0.25 s later, the image fades out and the cover's object is destroyed,
// which runs DestroyCallback.
//
// - The new scene replaces the current ones (single load): the scene using the cover must keep the
//   cover's object alive across that load (e.g. make it persistent), or the load ends the cover with it.
// - LoadSceneMethod starts only the load; the scene is then activated only after a fade-in has also
//   completed, so a cover that never fades in keeps the load held.
// - The delays (0.25 s after the load reaches 0.9, 0.25 s after activation) count scaled time.
// - The scene is activated once, however the two completions interleave.
// - An unknown scene logs an error; the cover then fades out and goes, so the screen is not left covered.
// - Without a background image there is nothing to fade: each fade counts as done at once.
// - Destroying the cover runs DestroyCallback once, if set, then clears it.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/AnimatingImage.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Routine;
}

class SceneSwitchingCanvas : public engine::ScriptBehaviour {
public:
    SceneSwitchingCanvas();

    void Fade(const std::string& sceneName, std::function<void()> destroyCallback);
    void LoadSceneMethod(const std::string& sceneName);

    // Delayed-call targets (by name): activation once both halves are done; the fade-out.
    void SceneLoaded();
    void PlayFadeOut();

    void Fields(engine::FieldVisitor& visitor) override;

    engine::Ref<AnimatingImage> backgroundImage;
    std::function<void()> DestroyCallback;
    std::shared_ptr<engine::AsyncOperation> sceneLoadingOpertation;
    bool isFadeInComplete = false;
    bool isSceneLoaded = false;

    static constexpr float kStepDelaySeconds = 0.25f;
    static constexpr float kLoadedProgress = 0.9f;

protected:
    void OnDestroy() override;

private:
    void OnFadeInDone(const std::string& sceneName);
    engine::Routine LoadSceneRoutine(std::string sceneName);
    void DestroyCover();

    bool activationAllowed_ = false;
};
