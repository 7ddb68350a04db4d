/*
 * Drives one shared title bar from a screen value. Show first resets the bar to a dark look
 * without buttons, a switch then picks title, style and back action, and a common tail applies
 * them. The chosen action is stored in backButtonDelegate until OnBackButtonPressed runs it.
 * Because the bar is reused, whatever one screen changes must be undone by the reset at the top of
 * Show.
 */
#include "menu/TopActionBar.h"

#include "framework/AudioManager.h"
#include "framework/OnBoardingMaster.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {

const bool registered =
    engine::MethodRegistry::Register<TopActionBar>("OnBackButtonPressed", &TopActionBar::OnBackButtonPressed);

using Screen = ScreenManager::MenuScreen;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void GoTo(Screen screen) {
    if (ScreenManager* menu = ScreenManager::Instance()) menu->ChangeScreen(screen);
}

}  // namespace

void TopActionBar::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("titleText", titleText);
    visitor.Field("backButton", backButton);
    visitor.Field("manageDownloadToggle", manageDownloadToggle);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("backButtonImage", backButtonImage);
    visitor.Field("topBarBG", topBarBG);
    visitor.Field("backButtonBlue", backButtonBlue);
    visitor.Field("backButtonWhite", backButtonWhite);
    visitor.Field("appVersion", appVersion);
}

void TopActionBar::Show(Screen screen) {
    (void)registered;
    // Colour channels run from 0 to 1, so the 8-bit values are divided by 255: 34 becomes about
    // 0.133, 47 about 0.184 and 81 about 0.318.
    static constexpr engine::Color kDarkTitle{34.0f / 255.0f, 47.0f / 255.0f, 81.0f / 255.0f, 1.0f};
    gameObject()->SetActive(true);
    if (engine::Image* background = topBarBG.Get()) background->SetEnabled(true);
    SetShown(backButton, false);
    SetShown(manageDownloadToggle, false);
    if (engine::RichTextLabel* version = appVersion.Get()) version->gameObject()->SetActive(false);
    if (engine::Image* image = backButtonImage.Get()) image->SetSprite(backButtonBlue.Get());
    if (engine::RichTextLabel* title = titleText.Get()) title->SetColor(kDarkTitle);
    // The null test after the switch relies on this reset: without it, a page opened after
    // Settings would keep the action that Settings stored.
    backButtonDelegate = nullptr;

    const char* title = nullptr;
    bool light = false;
    switch (screen) {
        case Screen::Settings:
            title = "Settings";
            if (engine::RichTextLabel* version = appVersion.Get()) {
                version->gameObject()->SetActive(true);
                version->SetText(engine::Application::Version());
            }
            // Settings needs its own action, because the fallback below leads to Settings itself.
            backButtonDelegate = [] {
                if (ScreenManager* menu = ScreenManager::Instance()) menu->ShowLastScreen();
            };
            break;
        case Screen::PrivacyPolicy: title = "Privacy Policy"; break;
        case Screen::TermsOfUse: title = "Terms Of Use"; break;
        case Screen::ManageDownloads: title = "Manage Downloads"; break;
        case Screen::FAQ: title = "FAQ"; break;
        case Screen::Login:
            title = "Login";
            light = true;
            break;
        case Screen::Register:
            title = "Account";
            light = true;
            backButtonDelegate = [] {
                // The flag is read when the button is pressed, not when the bar is shown, and is
                // cleared on use. With it set, one press leads to the main menu; the next press
                // from this screen leads to Settings unless the flag was set again.
                if (OnBoardingMaster::RegisterFromOnboarding) {
                    OnBoardingMaster::RegisterFromOnboarding = false;
                    if (ScreenManager* menu = ScreenManager::Instance()) menu->ShowMainMenu();
                } else {
                    GoTo(Screen::Settings);
                }
            };
            break;
        case Screen::ForgotPassword:
            title = "Account Recovery";
            light = true;
            break;
        case Screen::ShareTheLove: title = "Share the love, spread the word"; break;
        // Returning here also keeps a null title away from SetText, since each case above sets
        // one.
        default: return;
    }
    // Login, for example, stores no action in the switch, so its back button goes to Settings.
    if (!backButtonDelegate) backButtonDelegate = [] { GoTo(Screen::Settings); };
    SetShown(backButton, true);
    if (engine::RichTextLabel* label = titleText.Get()) {
        label->SetText(title);
        if (light) label->SetColor(engine::Color{1, 1, 1, 1});
    }
    if (light) {
        if (engine::Image* image = backButtonImage.Get()) image->SetSprite(backButtonWhite.Get());
        if (engine::Image* background = topBarBG.Get()) background->SetEnabled(false);
    }
}

// The delegate and the styling stay as they are until the next Show resets them.
void TopActionBar::Hide() { gameObject()->SetActive(false); }

void TopActionBar::OnBackButtonPressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    // Runs a copy, because the action changes screen and may lead back into Show, which reassigns
    // backButtonDelegate; a std::function must not be replaced while it is executing.
    BackButtonDelegate action = backButtonDelegate;
    if (action) action();
}
