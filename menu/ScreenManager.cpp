/*
 * Routes the story menu between its pages and popups. Nearly all navigation here ends in
 * ChangeScreen, which asks KindOf whether the target replaces the current page or lies over it and
 * which bar goes with it, then activates the object and records the move. The Show... methods wrap
 * it and hand the opened page its data, mostly after the switch. The current, previous and last
 * screens and the two category fields are the shared state, and the banner reads some of it while
 * it is being laid out.
 */
#include "menu/ScreenManager.h"

#include <utility>

#include <fmt/format.h>

#include "account_ui/ParentalGateScreen.h"
#include "account_ui/RateMyAppScreen.h"
#include "account_ui/RegisterLoginScreen.h"
#include "account_ui/SettingsScreen.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/NotificationsController.h"
#include "backend/PlayFabManager.h"
#include "catalog/Category.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "framework/MailLink.h"
#include "framework/ZorlaManager.h"
#include "menu/CategoriesScreen.h"
#include "menu/ContinueStoryScreen.h"
#include "menu/ProcessingScreen.h"
#include "menu/ScreenBanner.h"
#include "menu/StoryScreen.h"
#include "menu/SynopsisScreen.h"
#include "menu/TopActionBar.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/services/UrlOpener.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/Text.h"

namespace {

// The name "ShowStoryScreen" is bound to ShowAllStories, not to the method of that name, which
// takes a category. The chain stops at the first registration that fails.
const bool registered =
    engine::MethodRegistry::Register<ScreenManager>("ShowMainMenu", &ScreenManager::ShowMainMenu) &&
    engine::MethodRegistry::Register<ScreenManager>("Show", &ScreenManager::Show) &&
    engine::MethodRegistry::Register<ScreenManager>("Hide", &ScreenManager::Hide) &&
    engine::MethodRegistry::Register<ScreenManager>("ShowStoryScreen", &ScreenManager::ShowAllStories) &&
    engine::MethodRegistry::Register<ScreenManager>("ShowPreviousScreen", &ScreenManager::ShowPreviousScreen) &&
    engine::MethodRegistry::Register<ScreenManager>("ShowLastScreen", &ScreenManager::ShowLastScreen) &&
    engine::MethodRegistry::Register<ScreenManager>("ShowContactUS", &ScreenManager::ShowContactUS);

// Zero gives "Release"; any other value gives "Development".
const char* PlayFabVersionName(int value) { return value == 0 ? "Release" : "Development"; }

}  // namespace

void ScreenManager::ScreenPage::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("screen", screen);
    visitor.Field("root", root);
}

void ScreenManager::Fields(engine::FieldVisitor& visitor) {
    Singleton::Fields(visitor);
    visitor.Field("mainMenu", mainMenu);
    visitor.Field("screens", screens);
    visitor.Field("screenBanner", screenBanner);
    visitor.Field("topActionBar", topActionBar);
    visitor.Field("storyScreen", storyScreen);
    visitor.Field("categoriesScreen", categoriesScreen);
    visitor.Field("noConnectionScreen", noConnectionScreen);
    visitor.Field("parentalGateScreen", parentalGateScreen);
    visitor.Field("continueStoryScreen", continueStoryScreen);
    visitor.Field("processingScreen", processingScreen);
    visitor.Field("registerLoginScreen", registerLoginScreen);
    visitor.Field("rateMyAppScreen", rateMyAppScreen);
    visitor.Field("settingsScreen", settingsScreen);
    visitor.Field("synopsisScreen", synopsisScreen);
    visitor.Field("synopsisTitle", synopsisTitle);
}

// Values past the end of the name table, or with an empty entry in it, come back as their number
// in text, so logs and analytics still get something to tell them apart by.
std::string ScreenManager::ScreenName(MenuScreen screen) {
    const auto index = static_cast<std::size_t>(screen);
    constexpr auto& names = engine::EnumNames<MenuScreen>::names;
    if (index < std::size(names) && !names[index].empty()) return std::string(names[index]);
    return std::to_string(static_cast<int>(screen));
}

// The first member says whether the screen is a full page that hides the others, the second which
// bar goes with it. A new enumerator needs a case here, or ChangeScreen refuses to open it.
std::optional<ScreenManager::ScreenKind> ScreenManager::KindOf(MenuScreen screen) {
    switch (screen) {
        case MenuScreen::Stories:
        case MenuScreen::Synopsis:
        case MenuScreen::Categories: return ScreenKind{true, Bar::Banner};
        case MenuScreen::Loading: return ScreenKind{true, Bar::None};
        case MenuScreen::ParentalGate: return ScreenKind{false, Bar::Banner};
        case MenuScreen::Settings:
        case MenuScreen::PrivacyPolicy:
        case MenuScreen::TermsOfUse:
        case MenuScreen::ManageDownloads:
        case MenuScreen::FAQ:
        case MenuScreen::Login:
        case MenuScreen::Register:
        case MenuScreen::ForgotPassword:
        case MenuScreen::ShareTheLove: return ScreenKind{true, Bar::TitleBar};
        case MenuScreen::NoConnection:
        case MenuScreen::MusicToggle:
        case MenuScreen::ContinueStory:
        case MenuScreen::ConfirmDelete:
        case MenuScreen::UpdateVersion:
        case MenuScreen::ForceUpdateVersion:
        case MenuScreen::NotificationPrompt:
        case MenuScreen::ProcessingScreen:
        case MenuScreen::ConfirmLogout:
        case MenuScreen::RateMyApp: return ScreenKind{false, Bar::Unchanged};
    }
    // Reached by values without a case, such as a number cast to the enum.
    return std::nullopt;
}

// Gives the object of the first matching entry, which is null if that entry has none assigned.
// SetScreenActive, by contrast, switches the objects of all matching entries.
engine::GameObject* ScreenManager::PageOf(MenuScreen screen) const {
    for (const ScreenPage& page : screens)
        if (page.screen == screen) return page.root.Get();
    return nullptr;
}

void ScreenManager::SetScreenActive(MenuScreen screen, bool active) {
    for (const ScreenPage& page : screens)
        if (page.screen == screen)
            if (engine::GameObject* root = page.root.Get()) root->SetActive(active);
}

// Hides the bars as well as the pages, which is why ChangeScreen shows a bar only after calling
// this.
void ScreenManager::HideAllScreens() {
    if (ScreenBanner* banner = screenBanner.Get()) banner->Hide();
    if (TopActionBar* bar = topActionBar.Get()) bar->Hide();
    for (const ScreenPage& page : screens)
        if (engine::GameObject* root = page.root.Get()) root->SetActive(false);
}

// An unknown screen changes nothing. Otherwise the order matters: hide, show the bar, activate the
// object, then record the move, so code called along the way still sees the old current screen.
void ScreenManager::ChangeScreen(MenuScreen newScreen) {
    (void)registered;
    const std::optional<ScreenKind> kind = KindOf(newScreen);
    if (!kind) {
        engine::Debug::LogWarning(fmt::format("ScreenManager: {} is no screen of the menu; staying on {}",
                                              static_cast<int>(newScreen), ScreenName(currentScreen_)));
        return;
    }
    // Popups skip this, so the page beneath them stays active.
    if (kind->page) HideAllScreens();
    // The register page lives in the menu root, which is still hidden behind the start-up overlay when the
    // onboarding slides hand over to it.
    if (newScreen == MenuScreen::Register) Show();
    // None and Unchanged both do nothing here. After a page's HideAllScreens that means no bar,
    // while a popup leaves the bar as it was.
    if (kind->bar == Bar::Banner) {
        if (ScreenBanner* banner = screenBanner.Get()) banner->Show(newScreen);
    } else if (kind->bar == Bar::TitleBar) {
        if (TopActionBar* bar = topActionBar.Get()) bar->Show(newScreen);
    }
    // Only a warning: the move is still recorded and tracked although no object appears.
    if (!PageOf(newScreen))
        engine::Debug::LogWarning(fmt::format("ScreenManager: the menu has no object for {}", ScreenName(newScreen)));
    SetScreenActive(newScreen, true);
    // Register, Login and ForgotPassword are three views of one account screen, so activating the
    // object is not enough; it must also be told which view to show.
    if (RegisterLoginScreen* account = registerLoginScreen.Get()) {
        if (newScreen == MenuScreen::Register) account->Show_Register();
        if (newScreen == MenuScreen::Login) account->Show_Login();
        if (newScreen == MenuScreen::ForgotPassword) account->Show_AccountRecovery();
    }
    if (newScreen == MenuScreen::RateMyApp)
        if (RateMyAppScreen* rate = rateMyAppScreen.Get()) rate->Show();
    // Must run before the current screen is overwritten below. Going from Stories to the gate and
    // on to Settings leaves lastScreen_ at Stories, while previousScreen_ has moved on to
    // ParentalGate.
    if (newScreen == MenuScreen::ParentalGate) lastScreen_ = currentScreen_;

    // Opening the same screen twice makes the previous and current screens equal, a case the
    // banner's back action tests for.
    previousScreen_ = currentScreen_;
    currentScreen_ = newScreen;
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("ShowScreen").Add({"ScreenName", ScreenName(newScreen)}), true);
}

// Opens the menu on the story list and hides its root again after a delay. The delayed task holds
// a reference it checks, so it does nothing once the manager is gone.
void ScreenManager::InitMenu() {
    Show();
    ShowStoryScreen();
    engine::Ref<ScreenManager> self(this);
    engine::Tasks::Delay(kInitMenuHideSeconds, [self] {
        if (ScreenManager* screens = self.Get()) screens->Hide();
    });
}

void ScreenManager::Show() {
    if (engine::GameObject* root = mainMenu.Get()) root->SetActive(true);
}

// Switches only the root object; the active states of the pages and the recorded screens stay as
// they were.
void ScreenManager::Hide() {
    if (engine::GameObject* root = mainMenu.Get()) root->SetActive(false);
}

void ScreenManager::ShowMainMenu() {
    Show();
    ShowStoryScreen();
    if (NotificationsController* notifications = NotificationsController::sharedInstance.Get()) {
        if (!notifications->bookRecivedInNotification.empty()) {
            // Takes the id and empties the field in one step, before the details open, so a later
            // ShowMainMenu does not open the same book again.
            const std::string storyId = std::exchange(notifications->bookRecivedInNotification, std::string());
            notifications->ShowRecivedBookDetailScreeen(storyId);
        }
    }
    // First run only: the key is stored before the popup opens, so it does not come back even if
    // the player leaves without answering. MusicToggle is a popup and lies over whatever was
    // opened above.
    if (!engine::Preferences::HasKey(kPlayedBeforeKey)) {
        engine::Preferences::SetString(kPlayedBeforeKey, "true");
        ChangeScreen(MenuScreen::MusicToggle);
    }
}

void ScreenManager::ShowStoryScreen(std::shared_ptr<Category> category) {
    // First, so the banner is laid out from the category held before this call.
    ChangeScreen(MenuScreen::Stories);
    StoryScreen* page = storyScreen.Get();
    if (category) {
        // Set only when a category is passed. After opening category A and then the full list,
        // activeCategory_ is still A, whereas lastActiveCategory_ below has become null; the
        // active one is cleared through SetActiveCategory, as the banner's back action does.
        activeCategory_ = category;
        if (page) page->ShowSingleCategory(category);
    } else if (page) {
        page->ShowAllCategories();
    }
    // Stored even when null, which is how the synopsis back button knows to return to the full
    // list. The move comes last because the category is used above.
    lastActiveCategory_ = std::move(category);
}

// The story is selected before the page is switched on, so code that runs on activation can
// already find it. A null story gives an empty title and is passed on to the page as it is.
void ScreenManager::ShowSynopsisScreen(const std::shared_ptr<Story>& story) {
    if (StoryManager* model = StoryManager::Instance())
        model->SelectStory(story);
    else
        engine::Debug::LogWarning("ScreenManager: no StoryManager; the synopsis opens without a selected story");
    ChangeScreen(MenuScreen::Synopsis);
    if (engine::Text* title = synopsisTitle.Get())
        title->SetText(story ? story->catalogItem.displayName : std::string());
    // The page's own object became active above, so it is the enabled page when none is wired in.
    SynopsisScreen* page = synopsisScreen.Get() ? synopsisScreen.Get() : SynopsisScreen::Instance.Get();
    if (page) page->Initialise(story);
}

void ScreenManager::ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext context,
                                           NoConnectionScreen::OnClose onClose) {
    ChangeScreen(MenuScreen::NoConnection);
    // The close callback is moved into the page. With no page wired in it is dropped, hence the
    // warning.
    if (NoConnectionScreen* page = noConnectionScreen.Get())
        page->Init(context, std::move(onClose));
    else
        engine::Debug::LogWarning("ScreenManager: the menu has no NoConnectionScreen; its close cannot retry");
}

void ScreenManager::ShowParentalGate(OnComplete onComplete) {
    ChangeScreen(MenuScreen::ParentalGate);
    if (ParentalGateScreen* gate = parentalGateScreen.Get()) {
        // Replaces any callback still stored from an earlier request, so only the latest action is
        // pending. It is moved, so the caller's request ends up in exactly one of the two
        // branches.
        gate->onCompleteDelegate = std::move(onComplete);
        return;
    }
    // No gate wired into this menu: the gate's own search (which keeps the action locked without one).
    ParentalGateScreen::Show(std::move(onComplete));
}

void ScreenManager::ShowContinuePopup(const std::shared_ptr<Story>& story) {
    ChangeScreen(MenuScreen::ContinueStory);
    // Assigned after the popup's object was activated, so code that runs during activation does
    // not see the new story yet.
    if (ContinueStoryScreen* popup = continueStoryScreen.Get()) popup->story = story;
}

// ---- contact mail ----

std::string ScreenManager::MyEscapeURL(const std::string& url) { return MailLink::Escape(url); }

// Builds the text below the user's own message: blank lines to write in, then device and app
// details between two rules of 27 underscores. A missing manager never stops the mail: the id is
// left empty, the version number becomes 0 and both catalog lines read "Release".
std::string ScreenManager::ContactMailBody() {
    const std::string rule(27, '_');
    std::string body = "\n\n\n\n" + rule + "\n\n";
    body +=
        "<i>Details about your device below will help us understand and fix any bugs and errors in the app.\n"
        "Please do not delete or change them. \nThank you.</i>";
    const PlayFabManager* connection = PlayFabManager::Instance();
    const ZorlaManager* app = ZorlaManager::Instance();
    body += "\nPlyfbID: " + (connection ? connection->PlayFabId : std::string());
    body += "\nModel: " + engine::SystemInfo::deviceModel();
    body += "\nOS\t\t\t: " + engine::SystemInfo::operatingSystem();
    body += "\nGPU\t: " + engine::SystemInfo::graphicsDeviceName();
    body += "\nGPU Ver\t: " + engine::SystemInfo::graphicsDeviceVersion();
    body += std::string("\nPFVersion\t: ") +
            PlayFabVersionName(connection ? static_cast<int>(connection->catalogVersion) : 0);
    body +=
        std::string("\nAVersion\t: ") + PlayFabVersionName(connection ? static_cast<int>(connection->awsVersion) : 0);
    body += "\nAppVersion\t: " + std::to_string(app ? app->Version : 0);
    body += "\nAppBuild\t: " + engine::Application::Version();
    body += std::string("\nDvBuild\t: ") + (engine::Application::IsDevelopmentBuild() ? "True" : "False");
    body += "\n" + rule;
    return body;
}

// A link that cannot be built ends the call before anything is tracked. A link that was built but
// did not open is only logged, so the contact_us event counts requests, not mails that were
// opened.
void ScreenManager::ShowContactUS() {
    const engine::Result<std::string> link = MailLink::Build(MailLink::SupportAddress(), "", ContactMailBody());
    if (!link) {
        engine::Debug::LogWarning("ScreenManager: no contact mail opened: " + link.error());
        return;
    }
    if (engine::Status opened = engine::UrlOpener::Open(*link); !opened)
        engine::Debug::LogWarning("ScreenManager: the contact mail did not open: " + opened.error());
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("contact_us"), true);
    engine::Debug::Log("Event, contact_us: occurance");
}
