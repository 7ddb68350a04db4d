/*
 * Runs the story menu's shared services: two stored playback switches, icon lookup, the way back
 * from a story, and a delayed backend refresh. Waking loads the switches from the preference store
 * through their setters, so store, mixer and cached flags start out agreeing. The first frame then
 * starts a coroutine that waits before it reaches the backend. The backend, screens and icon
 * downloads are looked up through their Instance() at the moment of use, and each absence is
 * handled on the spot.
 */
#include "framework/ZorlaManager.h"

#include "backend/PlayFabManager.h"
#include "catalog/storymenu/DownloadManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Screen.h"

namespace {
// The && chain stops at the first registration that returns false, leaving the later names
// unregistered. The strings are the lookup names, so renaming a method here means keeping its
// string or changing whoever calls by it.
const bool registered =
    engine::MethodRegistry::Register<ZorlaManager>("ReturnToMainMenu", &ZorlaManager::ReturnToMainMenu) &&
    engine::MethodRegistry::Register<ZorlaManager>("ReturnToSynopsis", &ZorlaManager::ReturnToSynopsis) &&
    engine::MethodRegistry::Register<ZorlaManager>("MinimiseApp", &ZorlaManager::MinimiseApp) &&
    engine::MethodRegistry::Register<ZorlaManager>("SetIsMusicEnabled", &ZorlaManager::SetIsMusicEnabled) &&
    engine::MethodRegistry::Register<ZorlaManager>("SetIsVideoHDEnabled", &ZorlaManager::SetIsVideoHDEnabled);
}  // namespace

// Visits the base's fields first. The two switches and the mixer pointer are not visited: the
// switches come from the preference store in Awake, the mixer from SetMasterMixer.
void ZorlaManager::Fields(engine::FieldVisitor& visitor) {
    Singleton::Fields(visitor);
    visitor.Field("Version", Version);
    visitor.Field("interactiveIconSprite", interactiveIconSprite);
    visitor.Field("audioIconSprite", audioIconSprite);
    visitor.Field("videoIconSprite", videoIconSprite);
    visitor.Field("pictureIconSprite", pictureIconSprite);
    visitor.Field("gamesIconSprite", gamesIconSprite);
    visitor.Field("unknownCategoryButtonSprite", unknownCategoryButtonSprite);
    visitor.Field("buttonSprites", buttonSprites);
}

engine::AudioMixer& ZorlaManager::masterMixer() const {
    return masterMixer_ ? *masterMixer_ : engine::AudioMixer::Default();
}

// The level goes to whichever mixer is current during this call. SetMasterMixer alone sends no
// level, so a mixer set later receives one at the next call here.
void ZorlaManager::SetIsMusicEnabled(bool enabled) {
    engine::Preferences::SetInt(kMusicEnabledKey, enabled ? 1 : 0);
    masterMixer().SetFloat(kMusicVolumeParameter, enabled ? kMusicOnDecibels : kMusicOffDecibels);
    _isMusicEnabled = enabled;
}

void ZorlaManager::SetIsVideoHDEnabled(bool enabled) {
    engine::Preferences::SetInt(kVideoHDEnabledKey, enabled ? 1 : 0);
    _isVideoHDEnabled = enabled;
}

void ZorlaManager::Awake() {
    (void)registered;
    // Through the setters, so the mixer follows the stored switch and both keys exist from now on.
    SetIsMusicEnabled(engine::Preferences::GetInt(kMusicEnabledKey, 0) == 1);
    // Only a stored 1 counts as on: a stored 2 reads as off and is written back as 0.
    SetIsVideoHDEnabled(engine::Preferences::GetInt(kVideoHDEnabledKey, 0) == 1);
}

void ZorlaManager::Start() {
    engine::Debug::Log("__________________-- In ZorlaManager Start Method");
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    StartCoroutine(RefreshBackendData());
}

engine::Routine ZorlaManager::RefreshBackendData() {
    for (int i = 0; i < kRefreshDelayFrames; ++i) co_await engine::NextFrame{};
    // Looked up after the wait, so a manager that comes alive during those frames is still found.
    if (PlayFabManager* backend = PlayFabManager::Instance())
        backend->UpteteData();
    else
        engine::Debug::LogWarning("ZorlaManager: no PlayFabManager is alive; the story data is not refreshed");
}

engine::Sprite* ZorlaManager::GetStoryTypeIcon(Story::StoryType storyType) const {
    switch (storyType) {
        case Story::StoryType::Picture: return pictureIconSprite.Get();
        case Story::StoryType::Audio: return audioIconSprite.Get();
        case Story::StoryType::Video: return videoIconSprite.Get();
        case Story::StoryType::Games: return gamesIconSprite.Get();
        // Every story type without a case above shares the interactive icon.
        default: return interactiveIconSprite.Get();
    }
}

engine::Sprite* ZorlaManager::GetCategoryTypeIcon(const std::string& categoryIconName,
                                                  CategoryButtonSprite::SpriteType spriteType) const {
    // The first name match decides the result. If its sprite is unset, that unset sprite is
    // returned: neither a later duplicate nor the unknown-category sprite is tried.
    for (const CategoryButtonSprite& entry : buttonSprites) {
        if (entry.name != categoryIconName) continue;
        switch (spriteType) {
            case CategoryButtonSprite::SpriteType::icon: return entry.iconSprite.Get();
            case CategoryButtonSprite::SpriteType::button: return entry.buttonSprite.Get();
            default: return unknownCategoryButtonSprite.Get();
        }
    }
    return unknownCategoryButtonSprite.Get();
}

void ZorlaManager::ReturnToMainMenu() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show();
        screens->ShowStoryScreen();
    } else {
        engine::Debug::LogWarning("ZorlaManager: no ScreenManager in the menu; cannot return to the stories");
    }
    // Runs even when no ScreenManager was found, so icon downloads resume either way.
    RestartIconQueue();
}

void ZorlaManager::ReturnToSynopsis() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show();
        screens->ChangeScreen(ScreenManager::MenuScreen::Synopsis);
    } else {
        engine::Debug::LogWarning("ZorlaManager: no ScreenManager in the menu; cannot return to the synopsis");
    }
    RestartIconQueue();
}

// Without a DownloadManager this does nothing and logs nothing, unlike the screen lookups in its
// two callers.
void ZorlaManager::RestartIconQueue() {
    if (DownloadManager* icons = DownloadManager::Instance()) icons->StartQueueDownload();
}

void ZorlaManager::MinimiseApp() {
    // The desktop stand-in for sending the app to the background: the window is minimised.
    engine::Debug::Log("ZorlaManager: the app goes to the background");
    engine::Application::MinimizeWindow();
}
