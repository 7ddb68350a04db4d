/*
 * Leaves the open story for the menu and keeps one button reachable through a static reference.
 * ReturnToMenu raises the notification and sets the shared flags before it navigates, so code run
 * by the scene change already sees them.
 */
#include "story/HomeButton.h"

#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "framework/AudioManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "framework/ZorlaManager.h"
#include "menu/BackToHome.h"
#include "menu/StaticDataSaveAndFetch.h"
#include "platform/engine/Debug.h"
#include "story/StoryScene.h"

void HomeButton::Awake() {
    // A later button does not replace the first. Once the first is destroyed, the next one to wake
    // takes its place, not one that is already awake.
    if (!instance.Get()) instance = engine::Ref<HomeButton>(this);
}

void HomeButton::OnDestroy() {
    OnButtonClickDone.Clear();
    if (instance.Get() == this) instance = {};
}

void HomeButton::ReturnToMenu() {
    if (BackToHome::homeButtonPressed.Count() > 0) BackToHome::homeButtonPressed.Invoke();
    StaticDataSaveAndFetch::isHomeBtnPressed = true;
    SoundsManager::PlayTapSound();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    DataControllerSynopsisScene::isSynopsisPage = false;
    // The navigator takes precedence, and unloading needs both managers. With neither route there
    // is just a warning, though the notification and flags have already gone out.
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::homeScene));
    else if (StoryManager::Instance() && ZorlaManager::Instance())
        StoryScene::UnloadToMenu();  // a story of the single-scene menu: it unloads back to the stories page
    else
        engine::Debug::LogWarning("HomeButton: no navigator to go home with");
}

void HomeButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}
