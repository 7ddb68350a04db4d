#pragma once
// profileSettingPrefabController: one row of the settings menu. profileSettingSpawn hands it its entry
// (AssignComponents); on its first frame it shows the entry's picture at its own size and the entry's name,
// and copies the name into profileName.
//
// A tap (ProfileFunctions, bound by name in the row template) plays the tap sound and acts by profileName:
//   "Register Log In"   the entry becomes "Log Out"; registrationType "settings"; "GettingStartedScene"
//   "Log Out"           onLogOutPressed: offline, the no-internet popup with kLogOutOfflineMessage and
//                       nothing changed; else the entry becomes "Register Log In" and the confirmation
//                       popup asks (its logout mode runs the logout)
//   "Manage Downloads"  "MyDownloads";  "Hidden Content" "HideContent"
//   "Share The Love"    "ShareTheLove" and the event "ShareTheLoveButtonClicked"
//   "FAQ"               the scene's FAQ panel (profileSettingSpawn::FAQ) and the event "faq"
//   "Privacy Policy"    PrivacyPolicy: the PolicyPopUp popup;  "Terms of Use" onTermsOfUsePressed: TermsOfUse
//   "Contact Us"        ContactUs: for a remembered e-mail login the contact popup, scaled 1.2; otherwise the
//                       confirmation popup under parentPopup as a notice naming the support address
//   "Newsletter Signup" NewsLettersPressed: the sign-up page in the browser, then the event "newsletter"
// and then, whatever the name, "ShowScreen" with "ScreenName" = profileName. Scenes load through the
// navigator. A renamed entry stays renamed for the run (the asset is shared).
// - Main thread only.
#include <cstddef>
#include <string>

#include "account_ui/ProfileSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class profileSettingPrefabController : public engine::ScriptBehaviour {
public:
    static constexpr const char* kRegisterLogIn = "Register Log In";
    static constexpr const char* kLogOut = "Log Out";
    static constexpr const char* kLogOutOfflineMessage = "Please, connect your device to the internet to log out";

    profileSettingPrefabController();

    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::Text> profileText;
    engine::Ref<engine::GameObject> parentPopup;
    std::string profileName;

    // The row's entry: entry `index` of the shared asset.
    void AssignComponents(const engine::Ref<ProfileSettings>& settings, std::size_t index);
    void setComponents();
    void ProfileFunctions();
    void onLogOutPressed();
    void onTermsOfUsePressed();
    void PrivacyPolicy();
    void ContactUs();
    void NewsLettersPressed();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { setComponents(); }

private:
    ProfileSettingContent* Entry() const;
    void RenameEntry(const char* name);

    engine::Ref<ProfileSettings> settings_;
    std::size_t index_ = 0;
};
