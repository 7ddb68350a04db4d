#pragma once
// SceneSwitcher: the one navigator of the catalog front end. Every screen change goes through it; it keeps
// a back stack of the screens left, each with the bundle, container and level selected on it.
//
// - instance is the live navigator: the first copy to wake becomes it and is moved to the persistent
//   scene; a later copy (in a later scene) destroys only its own component, so the first navigator and
//   its stack stay in charge. Only the live navigator handles the back key and scene loads.
// - LoadScene, LoadStacklessScene and LoadPreviousScene return at once; the stack is updated inside the
//   call, the orientation settles over the next frames and the scene is then loaded in place of the
//   current scenes (single load, which takes effect at the start of the following frame).
// - A route to a scene that cannot be opened (not shipped, not registered) logs one error and changes
//   nothing: the stack, the selection and the orientation stay as they were, so the back key still leads
//   to the screen before the one showing. No "ShowScreen" is sent for it.
// - Whenever "HomeScene" or "GettingStartedScene" has loaded (any mode), the stack is emptied: those two
//   screens are always the bottom of the history. The back key on "HomeScene" only logs.
// - A bundle is "set" when the pointer is non-null; a container (held by value in DataManager) is set
//   when its itemId is not empty. Bundles and containers are compared by itemId.
// - LoadScene, LoadStacklessScene (a scene name) and LoadPreviousScene are callable by name, so a screen's
//   buttons can navigate (the button must refer to the live navigator).
// - The device back key is handled here (not on "IntroAnimationScene"); on-screen back buttons call
//   LoadPreviousScene themselves.
// - Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace engine {
class Routine;
}

class SceneSwitcher : public engine::ScriptBehaviour {
public:
    // One back-stack entry: the screen left and what was selected on it.
    struct LoadedSceneData {
        std::string sceneName;
        std::shared_ptr<QX::CatalogBundle> bundle;      // nullptr: none
        std::optional<QX::CatalogContainer> container;  // empty: none
        std::int32_t subLevel = 0;
    };

    // The screens of the catalog front end.
    static constexpr std::string_view homeScene = "HomeScene";
    static constexpr std::string_view loadingScene = "LoadingScene";
    static constexpr std::string_view homeSearchScene = "HomeSearch";
    static constexpr std::string_view videoStreamingScene = "VideoLoader";
    static constexpr std::string_view audioStreamingScene = "AudioLoader";
    static constexpr std::string_view ProfileScene = "profileScene";
    static constexpr std::string_view ProfileSetting = "ProfileSettings";
    static constexpr std::string_view shareTheLoveScene = "ShareTheLove";
    static constexpr std::string_view forgetPasswordScene = "ForgetPasswordScene";
    static constexpr std::string_view gettingStartedScene = "GettingStartedScene";
    static constexpr std::string_view LoginScene = "LoginScene";
    static constexpr std::string_view OnBoardingScene = "OnBoardingScene";
    static constexpr std::string_view RegistrationScene = "RegistrationScene";
    static constexpr std::string_view synopsisScene = "SynopsisScene";
    static constexpr std::string_view myFavoriteScene = "MyFavorites";
    static constexpr std::string_view myDownloads = "MyDownloads";
    static constexpr std::string_view introAnimationScene = "IntroAnimationScene";
    static constexpr std::string_view hideContentScene = "HideContent";
    static constexpr std::string_view categoriesView = "categoriesViewScene";
    static constexpr std::string_view catalogView = "catalogViewScene";
    static constexpr std::string_view DenScene = "MyDen";

    static constexpr const char* kShowScreenEvent = "ShowScreen";
    static constexpr const char* kScreenNameParameter = "Screen Name";
    static constexpr const char* kEmptyStackMessage = "Stack is Empty and can't go to previous scene";

    SceneSwitcher() = default;

    // The live navigator (absent once destroyed).
    static inline engine::Ref<SceneSwitcher> instance;
    // Screens that are never pushed on the back stack.
    static inline std::vector<std::string> stackIgnoredScenes{std::string(videoStreamingScene)};

    // The content-loading overlay of the scene-bundle download path (set in the scene).
    engine::Ref<engine::GameObject> loadingContentLoading;
    // The back stack, bottom first: back() is the screen to return to.
    std::vector<LoadedSceneData> loadedScenes;

    // The name of the engine's active scene.
    static std::string CurrentScene();
    // sceneName of the top entry; empty when the stack is empty.
    std::string PreviousScene() const;

    // Forward: sends "ShowScreen", remembers the current screen (unless ignored or already on top with the
    // same selection), then loads sceneName.
    void LoadScene(const std::string& sceneName);
    // Loads sceneName without remembering the current screen; pops the top entry first when it describes
    // that very target. Sends no analytics event.
    void LoadStacklessScene(const std::string& sceneName);
    // Back: returns to the top entry and restores its selection; closes an additively opened content scene
    // by reloading the current screen instead; logs and stays on "HomeScene" or with an empty stack.
    void LoadPreviousScene();
    void ClearScreenStack() { loadedScenes.clear(); }

    // Completes at once before the synopsis of an audio book (or with no bundle selected); otherwise forces
    // landscape-left, then allows automatic rotation between the two landscape orientations only, over
    // three frames.
    engine::Routine RevertToDefaultOrientationForNonAudioBooks(std::string nextSceneName);

    void Fields(engine::FieldVisitor& visitor) override;

    // The ignored-screen list back to its start value and no navigator (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsLiveInstance() const { return instance.Get() == this; }
    // The scene is registered; otherwise logs that navigation stays where it is.
    static bool CanOpen(const std::string& sceneName);
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    static void TrackShowScreen(const std::string& sceneName);
    bool ShouldSkipPush(const std::string& currentScene) const;
    bool ShouldPopForStackless(const std::string& sceneName) const;
    engine::Routine LoadAfterOrientation(std::string sceneName);

    bool subscribedToSceneLoaded_ = false;
};

inline const engine::ResetRegistration registerSceneSwitcherReset{engine::ResetStage::AppManagers, "SceneSwitcher",
                                                                  &SceneSwitcher::ResetForTests};
