/*
 * Ties a story's root shell to the engine's scene events and to the story manager. Reading time
 * runs through one flag: Start sets it, Update adds frame times while it holds, and a scene unload
 * clears it, reports the sum and zeroes it. The ways back play the sound first, then give the
 * story manager a callback that opens the target page.
 */
#include "story/StoryScene.h"

#include "backend/ZorlaAnalytics.h"
#include "catalog/StoryManager.h"
#include "framework/AudioManager.h"
#include "framework/ZorlaManager.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace {
// Each tag is passed with `this` to AddBound and again to RemoveBound, so both calls must keep the
// same pair.
constexpr std::uintptr_t kLoadedTag = 1;
constexpr std::uintptr_t kSceneTag = 2;
}  // namespace

void StoryScene::Awake() {
    if (StoryManager* manager = StoryManager::Instance()) {
        const engine::Ref<StoryScene> self(this);
        // The callback holds a Ref and tests it, so a notification that outlives the shell writes
        // nothing.
        manager->OnStoryLoaded.AddBound(this, kLoadedTag, [self](std::shared_ptr<Story> loaded) {
            if (StoryScene* shell = self.Get()) shell->story = std::move(loaded);
        });
    }
}

void StoryScene::OnDestroy() {
    if (StoryManager* manager = StoryManager::Instance()) manager->OnStoryLoaded.RemoveBound(this, kLoadedTag);
}

void StoryScene::OnEnable() {
    const engine::Ref<StoryScene> self(this);
    engine::SceneManager::sceneLoaded.AddBound(this, kSceneTag, [](engine::Scene scene, engine::LoadSceneMode) {
        if (StoryManager* manager = StoryManager::Instance()) manager->OnStoryLoad(scene);
    });
    engine::SceneManager::sceneUnloaded.AddBound(this, kSceneTag, [self](engine::Scene scene) {
        if (StoryScene* shell = self.Get()) shell->OnSceneUnloaded(scene);
    });
}

void StoryScene::OnDisable() {
    engine::SceneManager::sceneLoaded.RemoveBound(this, kSceneTag);
    engine::SceneManager::sceneUnloaded.RemoveBound(this, kSceneTag);
}

// Counting stays off after this until Start sets the flag. Frames of 0.5, 0.25 and 0.25 s report
// 1.0; a second unload right after reports 0.
void StoryScene::OnSceneUnloaded(engine::Scene /*scene*/) {
    isReadingStory = false;
    ZorlaAnalytics::Book_Duration(currentStoryDuration);
    currentStoryDuration = 0.0f;
}

void StoryScene::Start() {
    if (engine::Screen::orientation() != engine::ScreenOrientation::LandscapeLeft) {
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    }
    isReadingStory = true;
    engine::Input::SetMultiTouchEnabled(false);
}

void StoryScene::Update() {
    if (isReadingStory) currentStoryDuration += engine::Time::deltaTime();
    // The manager is tested here because ReturnToSynopsis plays the click before its own guard;
    // without a manager the key stays silent.
    if (engine::Input::backKeyDown() && StoryManager::Instance()) ReturnToSynopsis();
}

void StoryScene::OnLeaveScene() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
}

void StoryScene::ReturnToMenu() {
    OnLeaveScene();
    UnloadToMenu();
}

void StoryScene::UnloadToMenu() {
    StoryManager* manager = StoryManager::Instance();
    ZorlaManager* app = ZorlaManager::Instance();
    if (!manager || !app || manager->IsAnySceneUnloading) return;
    // Only the app manager is captured: the shell belongs to the scene being unloaded and may be
    // gone when the callback runs.
    const engine::Ref<ZorlaManager> appRef(app);
    manager->StartUnloadingScene([appRef] {
        if (ZorlaManager* live = appRef.Get()) live->ReturnToMainMenu();
    });
}

void StoryScene::ReturnToSynopsis() {
    OnLeaveScene();
    UnloadToSynopsis();
}

void StoryScene::UnloadToSynopsis() {
    StoryManager* manager = StoryManager::Instance();
    ZorlaManager* app = ZorlaManager::Instance();
    // The guard comes after OnLeaveScene in the callers, so a repeated tap still clicks but starts
    // no second unload.
    if (!manager || !app || manager->IsAnySceneUnloading) return;
    const engine::Ref<ZorlaManager> appRef(app);
    manager->StartUnloadingScene([appRef] {
        if (ZorlaManager* live = appRef.Get()) live->ReturnToSynopsis();
    });
}

void StoryScene::ReportBookEndOnce() {
    const std::string name = engine::Preferences::GetString("CurrentStoryName", "Unknown Story");
    const std::string type = engine::Preferences::GetString("CurrentStoryType", "Unknown Type");
    const std::string startedKey = "Started_" + name;
    // A missing flag reads as 1, so a story without one still reports. The 0 stored below blocks
    // later calls until something sets the flag to 1 again. Stories without a stored name share
    // "Started_Unknown Story".
    if (engine::Preferences::GetInt(startedKey, 1) != 1) return;
    ZorlaAnalytics::Book_End(name, type);
    engine::Preferences::SetInt(startedKey, 0);
}

void StoryScene::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("currentStoryDuration", currentStoryDuration);
}
