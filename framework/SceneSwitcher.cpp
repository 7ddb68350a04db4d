/*
 * Moves the app between screens and keeps the history that back navigation walks. A request checks
 * that its target exists, adjusts loadedScenes within the same call and then starts
 * LoadAfterOrientation, which settles the orientation before the load. The selection is not handed
 * to the next scene: it lives in static members of DataControllerSynopsisScene and DataManager,
 * which LoadScene copies into a stack entry and LoadPreviousScene writes back before loading.
 * Arrival at either root scene empties the history through the sceneLoaded event.
 */
#include "framework/SceneSwitcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace {

constexpr std::uintptr_t kSceneLoadedTag = 0x5353;  // identifies the navigator's entry on sceneLoaded

// DataManager holds its containers by value: an empty itemId is the "nothing selected" value.
bool IsSet(const QX::CatalogContainer& container) { return !container.itemId.empty(); }

}  // namespace

std::string SceneSwitcher::CurrentScene() { return engine::SceneManager::GetActiveScene().name(); }

std::string SceneSwitcher::PreviousScene() const {
    return loadedScenes.empty() ? std::string() : loadedScenes.back().sceneName;
}

void SceneSwitcher::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("loadingContentLoading", loadingContentLoading);
}

void SceneSwitcher::ResetForTests() {
    instance = {};
    stackIgnoredScenes = {std::string(videoStreamingScene)};
}

// ---------------------------------------------------------------- life cycle

void SceneSwitcher::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<SceneSwitcher>("LoadScene", &SceneSwitcher::LoadScene) &&
        engine::MethodRegistry::Register<SceneSwitcher>("LoadStacklessScene", &SceneSwitcher::LoadStacklessScene) &&
        engine::MethodRegistry::Register<SceneSwitcher>("LoadPreviousScene", &SceneSwitcher::LoadPreviousScene);
    (void)registered;
    // Update only watches for the back key, so an idle screen can sleep.
    UpdateOnlyOnInput();
    // A navigator in a later scene: the first one keeps its stack; this copy goes, its object stays.
    engine::KeepFirstInstance(instance, this, engine::DuplicateRemoval::Component);
}

void SceneSwitcher::Start() {
    // The destroyed duplicate may still reach its first frame before the end-of-frame destruction.
    if (!IsLiveInstance()) return;
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // A duplicate returns before this point and never subscribes, so the flag tells OnDestroy
    // whether there is an entry to remove.
    if (!subscribedToSceneLoaded_) {
        engine::SceneManager::sceneLoaded.AddBound(
            this, kSceneLoadedTag,
            [self = engine::Ref<SceneSwitcher>(this)](engine::Scene scene, engine::LoadSceneMode mode) {
                // The handler holds a Ref, not a bare pointer, so an event that arrives after
                // destruction finds nothing and is ignored.
                if (SceneSwitcher* alive = self.Get()) alive->OnSceneLoaded(scene, mode);
            });
        subscribedToSceneLoaded_ = true;
    }
}

void SceneSwitcher::Update() {
    if (!IsLiveInstance()) return;
    if (engine::Input::backKeyDown() && CurrentScene() != introAnimationScene) LoadPreviousScene();
}

void SceneSwitcher::OnDestroy() {
    if (subscribedToSceneLoaded_) {
        engine::SceneManager::sceneLoaded.RemoveBound(this, kSceneLoadedTag);
        subscribedToSceneLoaded_ = false;
    }
}

void SceneSwitcher::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
    const std::string& name = scene.name();
    // This runs after LoadScene has pushed the screen being left, so going from the synopsis to
    // home drops that new entry along with the older ones.
    if (name == homeScene || name == gettingStartedScene) ClearScreenStack();
}

// ---------------------------------------------------------------- forward

void SceneSwitcher::TrackShowScreen(const std::string& sceneName) {
    // Analytics never holds up navigation, whatever goes wrong in it.
    try {
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
            analytics->TrackEvent(AnalyticsEvent(kShowScreenEvent).Add({kScreenNameParameter, sceneName}), true);
    } catch (...) {}
}

// Tells whether the top entry already describes the screen being left, so pushing it would make
// back show it twice. Only the synopsis and catalog screens can be skipped. With synopsis A on
// top, leaving synopsis A pushes nothing; leaving synopsis B pushes B, and back then visits B
// before A.
bool SceneSwitcher::ShouldSkipPush(const std::string& currentScene) const {
    if (loadedScenes.empty()) return false;
    const LoadedSceneData& top = loadedScenes.back();
    if (top.sceneName.empty() || top.sceneName != currentScene) return false;

    const std::shared_ptr<QX::CatalogBundle>& lastLoaded = DataControllerSynopsisScene::LastLoadedBundle();
    if (lastLoaded && top.sceneName == synopsisScene && top.bundle && top.bundle->itemId == lastLoaded->itemId)
        return true;

    const QX::CatalogContainer& lastContainer = DataManager::LastSelectedContainer;
    // The level counts as part of the screen: the same container at level 2 does not match an
    // entry saved at level 1, so both stay in the history.
    return IsSet(lastContainer) && top.sceneName == catalogView && top.container &&
           top.container->itemId == lastContainer.itemId && top.subLevel == DataManager::LastSelectedSubLevel;
}

bool SceneSwitcher::CanOpen(const std::string& sceneName) {
    if (engine::SceneManager::HasScene(sceneName)) return true;
    engine::Debug::LogError("SceneSwitcher: there is no scene '" + sceneName + "' to open; staying on " +
                            CurrentScene());
    return false;
}

void SceneSwitcher::LoadScene(const std::string& sceneName) {
    if (!CanOpen(sceneName)) return;
    TrackShowScreen(sceneName);

    const std::string current = CurrentScene();
    // The list is matched against the screen being left, not the target: opening the video loader
    // from the synopsis still pushes the synopsis, while leaving the video loader pushes nothing.
    const bool ignored =
        std::find(stackIgnoredScenes.begin(), stackIgnoredScenes.end(), current) != stackIgnoredScenes.end();
    if (!ignored) {
        bool skip = false;
        try {
            skip = ShouldSkipPush(current);
        } catch (const std::exception& error) {
            // A failed comparison never loses the screen: it is pushed anyway.
            engine::Debug::LogError(error.what());
        }
        if (!skip) {
            LoadedSceneData entry;
            entry.sceneName = current;
            // The entry shares ownership of the bundle, so it stays available for going back even
            // after the selection moves on.
            entry.bundle = DataControllerSynopsisScene::LastLoadedBundle();
            // Copy-constructed: the container's ordered custom-data maps cannot be copy-assigned.
            if (IsSet(DataManager::LastSelectedContainer)) entry.container.emplace(DataManager::LastSelectedContainer);
            entry.subLevel = DataManager::LastSelectedSubLevel;
            loadedScenes.push_back(std::move(entry));
        }
    }
    // The stack is already updated here, while the old scene is still active; the load itself
    // follows only after the orientation frames.
    StartCoroutine(LoadAfterOrientation(sceneName));
}

// ---------------------------------------------------------------- stackless and back

bool SceneSwitcher::ShouldPopForStackless(const std::string& sceneName) const {
    // Pops when the target is the screen that back would return to. With home and synopsis A
    // stacked and A selected, opening the synopsis leaves only home, so back goes home instead of
    // to the same synopsis. Unlike ShouldSkipPush, this compares with the current selection, which
    // the target will show, not with the last loaded one.
    if (loadedScenes.empty()) return false;
    const LoadedSceneData& top = loadedScenes.back();
    if (top.sceneName.empty() || top.sceneName != sceneName) return false;
    if (sceneName == synopsisScene) {
        const std::shared_ptr<QX::CatalogBundle>& selected = DataControllerSynopsisScene::catalogBundle;
        return top.bundle && selected && top.bundle->itemId == selected->itemId;
    }
    if (sceneName == catalogView) {
        const QX::CatalogContainer& shown = DataManager::CategoryToSubcategoryContainer;
        return top.container && IsSet(shown) && top.container->itemId == shown.itemId &&
               top.subLevel == DataManager::subLevel;
    }
    // For the remaining screens the name alone identifies the target, so no selection is compared.
    return true;
}

void SceneSwitcher::LoadStacklessScene(const std::string& sceneName) {
    if (!CanOpen(sceneName)) return;
    if (ShouldPopForStackless(sceneName)) loadedScenes.pop_back();
    StartCoroutine(LoadAfterOrientation(sceneName));
}

void SceneSwitcher::LoadPreviousScene() {
    if (loadedScenes.empty() || CurrentScene() == homeScene) {
        engine::Debug::Log(kEmptyStackMessage);
        return;
    }
    if (AddressablesDownLoadManager::IsSceneLoadedAdditively()) {
        // Reloading the screen under it closes the content scene; the stack stays as it is.
        AddressablesDownLoadManager::SetIsSceneLoadedAdditively(false);
        LoadStacklessScene(CurrentScene());
        return;
    }
    // Checked before the pop, so a target that cannot be opened keeps its entry and the selection
    // is untouched.
    if (!CanOpen(loadedScenes.back().sceneName)) return;
    // Moved out before the pop, because pop_back destroys the element and a reference to it would
    // dangle.
    LoadedSceneData entry = std::move(loadedScenes.back());
    loadedScenes.pop_back();
    // The selection is restored before the load starts, so it is in place when the screen appears.
    // An entry saved without a bundle or container leaves the current selection as it is.
    if (entry.sceneName == synopsisScene && entry.bundle) {
        DataControllerSynopsisScene::catalogBundle = entry.bundle;
    } else if (entry.sceneName == catalogView && entry.container) {
        DataManager::CategoryToSubcategoryContainer = std::move(*entry.container);
        DataManager::subLevel = entry.subLevel;
    }
    StartCoroutine(LoadAfterOrientation(entry.sceneName));
}

// ---------------------------------------------------------------- orientation and loading

engine::Routine SceneSwitcher::RevertToDefaultOrientationForNonAudioBooks(std::string nextSceneName) {
    const std::shared_ptr<QX::CatalogBundle>& selected = DataControllerSynopsisScene::catalogBundle;
    // Both conditions are needed to leave early: with nothing selected, a move to any screen other
    // than the synopsis still resets the orientation.
    const bool noneOrAudio = !selected || selected->ClassType() == BundleType::Audio;
    // The synopsis of an audio book keeps whatever orientation the player left.
    if (noneOrAudio && nextSceneName == synopsisScene) co_return;

    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    co_await engine::NextFrame{};
    // The portrait directions are barred before automatic rotation is turned on, so a device held
    // upright cannot turn the screen to portrait in between.
    engine::Screen::SetAutorotateToPortrait(false);
    engine::Screen::SetAutorotateToPortraitUpsideDown(false);
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    engine::Screen::SetAutorotateToLandscapeRight(true);
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

// The name is taken by value because the coroutine outlives its caller: LoadPreviousScene passes a
// string from a local entry that is gone when the later frames run.
engine::Routine SceneSwitcher::LoadAfterOrientation(std::string sceneName) {
    // Awaiting the whole routine keeps the scene load behind its frame waits; without it, the new
    // scene could start during the rotation.
    co_await RevertToDefaultOrientationForNonAudioBooks(sceneName);
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}
