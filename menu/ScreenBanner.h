#pragma once
// ScreenBanner: the top banner of the story menu's browsing pages (stories, synopsis, categories) and of
// the parental gate. Show(screen) lays out its controls for that screen and binds the back action; the
// buttons' handlers are wired in the scene.
//
// - Show hides logo, back, categories, settings and home first and clears the back action, then shows
//   what the screen needs. The Stories back action reads the router's previousScreen when pressed.
// - Every handler plays buttonSfx first. Settings sends "settings" and opens the parental gate, whose
//   success opens the Settings page.
// - Main thread only.
#include <functional>

#include "menu/ScreenManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class Text;
}  // namespace engine

class ScreenBanner : public engine::ScriptBehaviour {
public:
    using BackButtonDelegate = std::function<void()>;

    ScreenBanner() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> logo;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<engine::GameObject> categoriesButton;
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<engine::AudioClip> buttonSfx;
    BackButtonDelegate backButtonDelegate;

    void Show(ScreenManager::MenuScreen screen);
    void Hide();
    void OnBackButtonPressed();
    void OnHomeButtonPressed();
    void OnSettingsButtonPressed();
    void OnCategoriesButtonPressed();

    void Fields(engine::FieldVisitor& visitor) override;
};
