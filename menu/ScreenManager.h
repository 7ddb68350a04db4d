#pragma once
// ScreenManager: the router of the single-scene story menu, a Singleton component of the menu scene
// "Zorla". It switches the menu's pages (each a game object listed in `screens` under its MenuScreen
// value) and shows or hides the menu's root object `mainMenu`.
//
// What a caller must know:
// - Keep the component on an object that stays active (not on mainMenu): the Singleton look-up only finds
//   active components, and the menu root is hidden behind the start-up overlay and during stories.
// - ChangeScreen(screen): Stories and Loading hide every page first; ForceUpdateVersion and NoConnection
//   open their page on top of the others; Synopsis shows its page and hides the stories page; every other
//   screen hides every page and shows its own. Register also shows mainMenu, its page's parent. A screen without a page in `screens` only becomes
//   currentScreen (logged once per call). Each change sends the analytics event "menu_screen_change" with
//   "screen" = the screen's name (queueable).
// - InitMenu builds the menu behind the start-up overlay: mainMenu on with the stories page, and 0.9 s
//   later (scaled time, on the task scheduler, so it survives the caller's object going away) off again.
// - ShowMainMenu: mainMenu on, the stories page, then a story waiting from a notification opens its
//   synopsis; on the first show of the install (no "playedBefore") it writes "playedBefore" = "true" and
//   opens the music-toggle page.
// - ShowNoConnectionScreen keeps onClose until the user closes the page (NoConnectionScreen::Close).
// - Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "menu/NoConnectionScreen.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class Story;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScreenManager : public Singleton<ScreenManager> {
public:
    enum class MenuScreen {
        Stories = 0,
        Synopsis = 1,
        Categories = 2,
        Loading = 3,
        NoConnection = 5,
        ParentalGate = 6,
        MusicToggle = 7,
        Settings = 8,
        PrivacyPolicy = 9,
        TermsOfUse = 10,
        ManageDownloads = 11,
        ContinueStory = 12,
        ConfirmDelete = 13,
        UpdateVersion = 15,
        ForceUpdateVersion = 16,
        NotificationPrompt = 17,
        FAQ = 18,
        Login = 19,
        ProcessingScreen = 20,
        Register = 21,
        ForgotPassword = 22,
        ShareTheLove = 23,
        ConfirmLogout = 24,
        RateMyApp = 25,
    };

    // One page of the menu.
    struct ScreenPage {
        MenuScreen screen = MenuScreen::Stories;
        engine::Ref<engine::GameObject> root;
        void Fields(engine::FieldVisitor& visitor);
    };

    static constexpr const char* kPlayedBeforeKey = "playedBefore";
    static constexpr float kInitMenuHideSeconds = 0.9f;

    ScreenManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> mainMenu;
    std::vector<ScreenPage> screens;
    engine::Ref<NoConnectionScreen> noConnectionScreen;
    // The synopsis page's title; filled with the story's display name.
    engine::Ref<engine::Text> synopsisTitle;

    MenuScreen currentScreen() const { return currentScreen_; }
    // The category the stories page shows alone; empty while it shows all of them.
    const std::string& activeCategory() const { return activeCategory_; }

    void ChangeScreen(MenuScreen newScreen);
    // Back to the screen shown before the current one (the stories page when there was none).
    void ShowPreviousScreen();
    void InitMenu();
    void Show();
    void Hide();
    void ShowMainMenu();
    void ShowStoryScreen(std::optional<std::string> category = std::nullopt);
    // ShowStoryScreen() for scene-wired controls (a wired call cannot pass the optional category).
    void ShowAllStories() { ShowStoryScreen(); }
    void ShowSynopsisScreen(const std::shared_ptr<Story>& story);
    void ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext context, NoConnectionScreen::OnClose onClose);

    // The page object of a screen, or nullptr.
    engine::GameObject* PageOf(MenuScreen screen) const;
    // Name of a value ("Stories"), or its number as text for a value with no name.
    static std::string ScreenName(MenuScreen screen);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void HideAllPages();
    void SetPageActive(MenuScreen screen, bool active);

    MenuScreen currentScreen_ = MenuScreen::Stories;
    MenuScreen previousScreen_ = MenuScreen::Stories;
    std::string activeCategory_;
};

template <>
struct engine::EnumNames<ScreenManager::MenuScreen> {
    static constexpr std::string_view names[] = {
        "Stories",          "Synopsis",           "Categories",         "Loading",       "",
        "NoConnection",     "ParentalGate",       "MusicToggle",        "Settings",      "PrivacyPolicy",
        "TermsOfUse",       "ManageDownloads",    "ContinueStory",      "ConfirmDelete", "",
        "UpdateVersion",    "ForceUpdateVersion", "NotificationPrompt", "FAQ",           "Login",
        "ProcessingScreen", "Register",           "ForgotPassword",     "ShareTheLove",  "ConfirmLogout",
        "RateMyApp"};
};
