#pragma once
// ScreenManager: the router of the single-scene story menu, a Singleton component of the menu scene
// "Zorla". Every screen change goes through ChangeScreen with a MenuScreen value; each value is either a
// page or an overlay:
//
// - A page hides every listed screen object, the banner and the title bar first, then lays out the banner
//   (Stories, Synopsis, Categories) or the title bar (settings-side pages) and activates its own object.
//   An overlay only activates its object over what is showing (ParentalGate also lays out the banner).
// - previousScreen is always the screen shown just before the current one (overlays included), so
//   ShowPreviousScreen from an overlay returns to the page under it through a full page change.
//   lastScreen changes only when the parental gate opens: it is the screen under the gate.
// - A value outside the table is refused with one log line: nothing changes, nothing is reported.
// - After every change (repeated ones too) the analytics event "ShowScreen" with "ScreenName" = the value's
//   name is sent (queueable).
// - ChangeScreen only activates an overlay; the Show* helpers fill it after (no-connection reason and close
//   callback, continue-story story, parental-gate completion).
// - activeCategory (the category the stories page shows alone) is set by ShowStoryScreen(category) and
//   cleared only by the banner's Stories back action; ShowStoryScreen(none) shows all categories and
//   leaves it as it was. lastActiveCategory is the argument of the last ShowStoryScreen.
// - Keep the component on an object that stays active (not on mainMenu): the Singleton look-up only finds
//   active components, and the menu root is hidden behind the start-up overlay and during stories.
// - InitMenu builds the stories page behind the start-up overlay: mainMenu on with the stories page, and
//   0.9 s later (scaled time, on the task scheduler, so it survives the caller's object going away) off.
// - ShowMainMenu: mainMenu on, the stories page, then a story waiting from a notification opens its
//   synopsis; on the first show of the install (no "playedBefore") it writes "playedBefore" = "true" and
//   opens the music-toggle overlay.
// - Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "menu/NoConnectionScreen.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class Category;
class CategoriesScreen;
class ContinueStoryScreen;
class ParentalGateScreen;
class ProcessingScreen;
class RateMyAppScreen;
class RegisterLoginScreen;
class ScreenBanner;
class SettingsScreen;
class Story;
class StoryScreen;
class SynopsisScreen;
class TopActionBar;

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

    // Which bar a screen lays out when it is shown.
    enum class Bar { None, Banner, TitleBar, Unchanged };
    struct ScreenKind {
        bool page = false;
        Bar bar = Bar::Unchanged;
    };
    // The table of screens; nullopt for a value outside it.
    static std::optional<ScreenKind> KindOf(MenuScreen screen);

    // One screen object of the menu.
    struct ScreenPage {
        MenuScreen screen = MenuScreen::Stories;
        engine::Ref<engine::GameObject> root;
        void Fields(engine::FieldVisitor& visitor);
    };

    using OnComplete = std::function<void()>;

    static constexpr const char* kPlayedBeforeKey = "playedBefore";
    static constexpr float kInitMenuHideSeconds = 0.9f;

    ScreenManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> mainMenu;
    std::vector<ScreenPage> screens;
    engine::Ref<ScreenBanner> screenBanner;
    engine::Ref<TopActionBar> topActionBar;
    engine::Ref<StoryScreen> storyScreen;
    engine::Ref<CategoriesScreen> categoriesScreen;
    engine::Ref<NoConnectionScreen> noConnectionScreen;
    engine::Ref<ParentalGateScreen> parentalGateScreen;
    engine::Ref<ContinueStoryScreen> continueStoryScreen;
    engine::Ref<ProcessingScreen> processingScreen;
    // The account screen behind Register, Login and ForgotPassword: ChangeScreen opens its panel.
    engine::Ref<RegisterLoginScreen> registerLoginScreen;
    // The rate prompt: ChangeScreen(RateMyApp) calls its Show.
    engine::Ref<RateMyAppScreen> rateMyAppScreen;
    engine::Ref<SettingsScreen> settingsScreen;
    // The synopsis page ShowSynopsisScreen fills (the last enabled one when unset).
    engine::Ref<SynopsisScreen> synopsisScreen;
    // The synopsis page's title; filled with the story's display name.
    engine::Ref<engine::Text> synopsisTitle;

    MenuScreen currentScreen() const { return currentScreen_; }
    MenuScreen previousScreen() const { return previousScreen_; }
    MenuScreen lastScreen() const { return lastScreen_; }
    const std::shared_ptr<Category>& activeCategory() const { return activeCategory_; }
    void SetActiveCategory(std::shared_ptr<Category> category) { activeCategory_ = std::move(category); }
    const std::shared_ptr<Category>& lastActiveCategory() const { return lastActiveCategory_; }
    void SetLastActiveCategory(std::shared_ptr<Category> category) { lastActiveCategory_ = std::move(category); }

    void ChangeScreen(MenuScreen newScreen);
    void InitMenu();
    void Show();
    void Hide();
    void ShowMainMenu();
    void ShowStoryScreen(std::shared_ptr<Category> category = nullptr);
    // ShowStoryScreen() for scene-wired controls (a wired call cannot pass a category).
    void ShowAllStories() { ShowStoryScreen(); }
    void ShowSynopsisScreen(const std::shared_ptr<Story>& story);
    void ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext context, NoConnectionScreen::OnClose onClose);
    void ShowParentalGate(OnComplete onComplete);
    void ShowContinuePopup(const std::shared_ptr<Story>& story);
    void ShowPreviousScreen() { ChangeScreen(previousScreen_); }
    void ShowLastScreen() { ChangeScreen(lastScreen_); }
    void HideAllScreens();
    // Opens a mail draft to the support address with the device details (see MailLink).
    void ShowContactUS();
    // The body of the contact mail: room to write, then the device details.
    static std::string ContactMailBody();
    // Form-style query escaping (spaces "+"), then every "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    // The first object listed for a screen, or nullptr.
    engine::GameObject* PageOf(MenuScreen screen) const;
    // Name of a value ("Stories"), or its number as text for a value with no name.
    static std::string ScreenName(MenuScreen screen);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void SetScreenActive(MenuScreen screen, bool active);

    MenuScreen currentScreen_ = MenuScreen::Stories;
    MenuScreen previousScreen_ = MenuScreen::Stories;
    MenuScreen lastScreen_ = MenuScreen::Stories;
    std::shared_ptr<Category> activeCategory_;
    std::shared_ptr<Category> lastActiveCategory_;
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
