#include "menu/ScreenManager.h"

#include <utility>

#include <fmt/format.h>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/NotificationsController.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/Text.h"

namespace {

const bool registered =
    engine::MethodRegistry::Register<ScreenManager>("ShowMainMenu", &ScreenManager::ShowMainMenu) &&
    engine::MethodRegistry::Register<ScreenManager>("Show", &ScreenManager::Show) &&
    engine::MethodRegistry::Register<ScreenManager>("Hide", &ScreenManager::Hide) &&
    engine::MethodRegistry::Register<ScreenManager>("ShowStoryScreen", &ScreenManager::ShowAllStories);

}  // namespace

void ScreenManager::ScreenPage::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("screen", screen);
    visitor.Field("root", root);
}

void ScreenManager::Fields(engine::FieldVisitor& visitor) {
    Singleton::Fields(visitor);
    visitor.Field("mainMenu", mainMenu);
    visitor.Field("screens", screens);
    visitor.Field("noConnectionScreen", noConnectionScreen);
    visitor.Field("synopsisTitle", synopsisTitle);
}

std::string ScreenManager::ScreenName(MenuScreen screen) {
    const auto index = static_cast<std::size_t>(screen);
    constexpr auto& names = engine::EnumNames<MenuScreen>::names;
    if (index < std::size(names) && !names[index].empty()) return std::string(names[index]);
    return std::to_string(static_cast<int>(screen));
}

engine::GameObject* ScreenManager::PageOf(MenuScreen screen) const {
    for (const ScreenPage& page : screens)
        if (page.screen == screen) return page.root.Get();
    return nullptr;
}

void ScreenManager::SetPageActive(MenuScreen screen, bool active) {
    for (const ScreenPage& page : screens)
        if (page.screen == screen)
            if (engine::GameObject* root = page.root.Get()) root->SetActive(active);
}

void ScreenManager::HideAllPages() {
    for (const ScreenPage& page : screens)
        if (engine::GameObject* root = page.root.Get()) root->SetActive(false);
}

void ScreenManager::ChangeScreen(MenuScreen newScreen) {
    (void)registered;
    if (!PageOf(newScreen))
        engine::Debug::LogWarning(fmt::format("ScreenManager: the menu has no page for {}", ScreenName(newScreen)));
    switch (newScreen) {
        case MenuScreen::ForceUpdateVersion:
        case MenuScreen::NoConnection:
            // Over whatever is showing (the start-up overlay included).
            SetPageActive(newScreen, true);
            break;
        case MenuScreen::Register:
            // The register page lives in the menu root, which is hidden behind the start-up overlay when
            // the slides hand over to it.
            Show();
            HideAllPages();
            SetPageActive(newScreen, true);
            break;
        case MenuScreen::Synopsis:
            SetPageActive(MenuScreen::Stories, false);
            SetPageActive(newScreen, true);
            break;
        default:
            HideAllPages();
            SetPageActive(newScreen, true);
            break;
    }
    if (newScreen != currentScreen_) previousScreen_ = currentScreen_;
    currentScreen_ = newScreen;
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("menu_screen_change").Add({"screen", ScreenName(newScreen)}), true);
}

void ScreenManager::ShowPreviousScreen() { ChangeScreen(previousScreen_); }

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

void ScreenManager::Hide() {
    if (engine::GameObject* root = mainMenu.Get()) root->SetActive(false);
}

void ScreenManager::ShowMainMenu() {
    Show();
    ShowStoryScreen();
    if (NotificationsController* notifications = NotificationsController::sharedInstance.Get()) {
        if (!notifications->bookRecivedInNotification.empty()) {
            const std::string storyId = std::exchange(notifications->bookRecivedInNotification, std::string());
            notifications->ShowRecivedBookDetailScreeen(storyId);
        }
    }
    if (!engine::Preferences::HasKey(kPlayedBeforeKey)) {
        engine::Preferences::SetString(kPlayedBeforeKey, "true");
        ChangeScreen(MenuScreen::MusicToggle);
    }
}

void ScreenManager::ShowStoryScreen(std::optional<std::string> category) {
    ChangeScreen(MenuScreen::Stories);
    activeCategory_ = category.value_or(std::string());
}

void ScreenManager::ShowSynopsisScreen(const std::shared_ptr<Story>& story) {
    if (StoryManager* model = StoryManager::Instance())
        model->SelectStory(story);
    else
        engine::Debug::LogWarning("ScreenManager: no StoryManager; the synopsis opens without a selected story");
    ChangeScreen(MenuScreen::Synopsis);
    if (engine::Text* title = synopsisTitle.Get())
        title->SetText(story ? story->catalogItem.displayName : std::string());
}

void ScreenManager::ShowNoConnectionScreen(NoConnectionScreen::ConnectionFailContext context,
                                           NoConnectionScreen::OnClose onClose) {
    ChangeScreen(MenuScreen::NoConnection);
    if (NoConnectionScreen* page = noConnectionScreen.Get())
        page->Init(context, std::move(onClose));
    else
        engine::Debug::LogWarning("ScreenManager: the menu has no NoConnectionScreen; its close cannot retry");
}
