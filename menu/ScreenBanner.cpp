/*
 * Lays out one shared banner for whichever screen the router is opening and turns its buttons into
 * router calls. ScreenManager::ChangeScreen calls Show, which rebuilds the controls from nothing
 * and stores the action the back button will run. The handlers look the router up afresh at each
 * press and do no navigation when there is none.
 */
#include "menu/ScreenBanner.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Text.h"

namespace {

// The chain stops at the first registration that returns false, leaving the handlers after it
// unregistered.
const bool registered =
    engine::MethodRegistry::Register<ScreenBanner>("OnBackButtonPressed", &ScreenBanner::OnBackButtonPressed) &&
    engine::MethodRegistry::Register<ScreenBanner>("OnHomeButtonPressed", &ScreenBanner::OnHomeButtonPressed) &&
    engine::MethodRegistry::Register<ScreenBanner>("OnSettingsButtonPressed", &ScreenBanner::OnSettingsButtonPressed) &&
    engine::MethodRegistry::Register<ScreenBanner>("OnCategoriesButtonPressed",
                                                   &ScreenBanner::OnCategoriesButtonPressed);

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void PlayClick(const engine::Ref<engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip.Get());
}

}  // namespace

void ScreenBanner::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("titleText", titleText);
    visitor.Field("logo", logo);
    visitor.Field("backButton", backButton);
    visitor.Field("homeButton", homeButton);
    visitor.Field("categoriesButton", categoriesButton);
    visitor.Field("settingsButton", settingsButton);
    visitor.Field("buttonSfx", buttonSfx);
}

void ScreenBanner::Show(ScreenManager::MenuScreen screen) {
    (void)registered;
    using Screen = ScreenManager::MenuScreen;
    // The router hides the banner object before it opens a page, so it has to be switched on again
    // here.
    gameObject()->SetActive(true);
    for (const auto* object : {&logo, &backButton, &categoriesButton, &settingsButton, &homeButton})
        SetShown(*object, false);
    // Screens that set no back action below, such as Categories, must not inherit the one from the
    // screen before.
    backButtonDelegate = nullptr;
    auto setTitle = [this](const char* title) {
        if (engine::Text* text = titleText.Get()) text->SetText(title);
    };
    ScreenManager* router = ScreenManager::Instance();
    switch (screen) {
        case Screen::Stories: {
            setTitle("");
            // Reads the category the router holds at this moment; ShowStoryScreen stores a newly
            // passed one only after this layout. With a category the back button takes the logo's
            // place, without one the logo shows.
            const bool single = router && router->activeCategory();
            SetShown(logo, !single);
            SetShown(backButton, single);
            SetShown(categoriesButton, true);
            SetShown(settingsButton, true);
            backButtonDelegate = [] {
                ScreenManager* menu = ScreenManager::Instance();
                if (!menu) return;
                // Cleared before navigating, so that the layout done by ShowStoryScreen below
                // finds no category and shows the logo again.
                menu->SetActiveCategory(nullptr);
                // Arriving from Categories or Synopsis leads back to Categories. If Stories was
                // opened from Stories, the previous screen is Stories too, and the full story list
                // is shown instead.
                if (menu->previousScreen() != Screen::Stories)
                    menu->ChangeScreen(Screen::Categories);
                else
                    menu->ShowStoryScreen();
            };
            break;
        }
        case Screen::Synopsis:
            setTitle("Synopsis");
            SetShown(backButton, true);
            SetShown(settingsButton, true);
            // Returns to the list shown last: a single category if there was one, or all stories
            // when the last category is null.
            backButtonDelegate = [] {
                if (ScreenManager* menu = ScreenManager::Instance()) menu->ShowStoryScreen(menu->lastActiveCategory());
            };
            break;
        case Screen::Categories:
            setTitle("");
            SetShown(categoriesButton, true);
            SetShown(homeButton, true);
            SetShown(settingsButton, true);
            break;
        // Sets no title, so the text from the previous layout stays, and binds no back action.
        case Screen::ParentalGate:
            SetShown(logo, true);
            SetShown(settingsButton, true);
            break;
        default: break;
    }
}

void ScreenBanner::Hide() { gameObject()->SetActive(false); }

void ScreenBanner::OnBackButtonPressed() {
    PlayClick(buttonSfx);
    // Copied: the action changes screens, which binds a new one.
    BackButtonDelegate action = backButtonDelegate;
    // An empty action means the press only plays its sound.
    if (action) action();
}

void ScreenBanner::OnHomeButtonPressed() {
    PlayClick(buttonSfx);
    if (ScreenManager* menu = ScreenManager::Instance()) menu->ShowStoryScreen();
}

void ScreenBanner::OnCategoriesButtonPressed() {
    PlayClick(buttonSfx);
    if (ScreenManager* menu = ScreenManager::Instance()) menu->ChangeScreen(ScreenManager::MenuScreen::Categories);
}

void ScreenBanner::OnSettingsButtonPressed() {
    PlayClick(buttonSfx);
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("settings"), true);
    // The page change is handed to the gate as its completion callback, so pressing the button
    // opens only the gate. The router is looked up again inside, because the callback runs later.
    if (ScreenManager* menu = ScreenManager::Instance())
        menu->ShowParentalGate([] {
            if (ScreenManager* router = ScreenManager::Instance())
                router->ChangeScreen(ScreenManager::MenuScreen::Settings);
        });
}
