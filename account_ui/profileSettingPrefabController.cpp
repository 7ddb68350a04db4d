/*
 * Runs one settings row from its shared entry to the action behind a tap. AssignComponents stores
 * which entry the row stands for, setComponents copies that entry's name into profileName, and
 * ProfileFunctions picks its branch by comparing that copy. The entry and the copy can therefore
 * differ: RenameEntry writes to the shared asset only, while the row keeps the name it was shown
 * with. AssignComponents has to run before Start, since without an entry setComponents leaves the
 * row as its template made it.
 */
#include "account_ui/profileSettingPrefabController.h"

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/profileSettingSpawn.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabAuthService.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/AppLinks.h"
#include "framework/InternetChecker.h"
#include "framework/MailLink.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/services/UrlOpener.h"

namespace {

// Without an analytics instance the event is dropped, so callers need no check of their own.
void Track(const std::string& name) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(AnalyticsEvent(name), true);
}

}  // namespace

profileSettingPrefabController::profileSettingPrefabController() {
    OptOutOfFrameCalls();
    // A function-local static is initialised once, so the handler is registered by the first row
    // constructed and later rows skip it.
    static const bool registered = engine::MethodRegistry::Register<profileSettingPrefabController>(
        "ProfileFunctions", &profileSettingPrefabController::ProfileFunctions);
    (void)registered;
}

void profileSettingPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("profileImage", profileImage);
    visitor.Field("profileText", profileText);
    visitor.Field("parentPopup", parentPopup);
    visitor.Field("profileName", profileName);
}

// ---- the entry ----

void profileSettingPrefabController::AssignComponents(const engine::Ref<ProfileSettings>& settings, std::size_t index) {
    settings_ = settings;
    index_ = index;
}

// Looks the entry up again on each call instead of keeping a pointer, so a released asset or a
// shortened list gives null. With 10 entries, index 9 is the last accepted and 10 returns null.
// The returned pointer holds only while contentProfile is not resized.
ProfileSettingContent* profileSettingPrefabController::Entry() const {
    ProfileSettings* settings = settings_.Get();
    if (!settings || index_ >= settings->contentProfile.size()) return nullptr;
    return &settings->contentProfile[index_];
}

void profileSettingPrefabController::RenameEntry(const char* name) {
    if (ProfileSettingContent* entry = Entry()) entry->name = name;
}

void profileSettingPrefabController::setComponents() {
    const ProfileSettingContent* entry = Entry();
    if (!entry) return;
    if (engine::Image* image = profileImage.Get()) {
        image->SetSprite(entry->ProfileBlockSprites.Get());
        image->SetNativeSize();
    }
    if (engine::Text* label = profileText.Get()) label->SetText(entry->name);
    // Copied even when the row has no label, because taps are matched against profileName and not
    // against the visible text.
    profileName = entry->name;
}

// ---- a tap ----

void profileSettingPrefabController::ProfileFunctions() {
    SoundsManager::PlayTapSound();
    if (profileName == kRegisterLogIn) {
        // Changes the asset's entry but not profileName, so this row still matches kRegisterLogIn
        // on a second tap. The comparison chain is also unaffected by the rename.
        RenameEntry(kLogOut);
        // Set before the scene is requested, so the value is already in place when that scene
        // starts.
        DataControllerSynopsisScene::registrationType = std::string("settings");
        OnBoardingUImanager::LoadThroughNavigator("GettingStartedScene");
    } else if (profileName == kLogOut) {
        onLogOutPressed();
    } else if (profileName == "Manage Downloads") {
        OnBoardingUImanager::LoadThroughNavigator("MyDownloads");
    } else if (profileName == "Hidden Content") {
        OnBoardingUImanager::LoadThroughNavigator("HideContent");
    } else if (profileName == "Share The Love") {
        OnBoardingUImanager::LoadThroughNavigator("ShareTheLove");
        Track("ShareTheLoveButtonClicked");
    } else if (profileName == "FAQ") {
        // Goes through the spawners found in the running scene, as the row holds no reference to
        // one. If none is found no panel opens, but the event is still sent.
        for (profileSettingSpawn* spawn : engine::Runtime::Get().FindObjectsOfType<profileSettingSpawn>())
            spawn->FAQOpen();
        Track("faq");
    } else if (profileName == "Privacy Policy") {
        PrivacyPolicy();
    } else if (profileName == "Terms of Use") {
        onTermsOfUsePressed();
    } else if (profileName == "Contact Us") {
        ContactUs();
    } else if (profileName == "Newsletter Signup") {
        NewsLettersPressed();
    }
    // Runs after each branch, including when no name matched. Because renaming leaves profileName
    // alone, a tap on "Log Out" is reported as "Log Out" even though its entry now reads "Register
    // Log In".
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("ShowScreen").Add({"ScreenName", profileName}), true);
}

void profileSettingPrefabController::onLogOutPressed() {
    // A reachability of 0 counts as offline. Returning here, ahead of the rename, keeps the entry
    // at "Log Out".
    if (InternetChecker::InternetReachability() == 0) {
        engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp);
        if (engine::Text* first = popup ? popup->GetComponentInChildren<engine::Text>(true) : nullptr)
            first->SetText(kLogOutOfflineMessage);
        return;
    }
    RenameEntry(kRegisterLogIn);
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
    // The popup pointer is tested before the search, so a popup that could not be made ends the
    // method quietly, with the entry already renamed.
    if (auto* confirmation = popup ? popup->GetComponentInChildren<ConfirmationPopUpScript>(true) : nullptr)
        confirmation->assignComponenets(true);
}

// The information popups' own screens fill them; the rows only open them.
void profileSettingPrefabController::onTermsOfUsePressed() { PopUpManagerScript::MakePopUp(PopUps::TermsOfUse); }

void profileSettingPrefabController::PrivacyPolicy() { PopUpManagerScript::MakePopUp(PopUps::PolicyPopUp); }

void profileSettingPrefabController::ContactUs() {
    SoundsManager::PlayTapSound();
    Track("contact_us");
    // A remembered login takes the contact popup and returns, whether or not that popup could be
    // made; the notice below is for the other case only.
    if (PlayFabAuthService::RememberMe()) {
        if (engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ContactUsPopUp))
            popup->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
        return;
    }
    engine::GameObject* parent = parentPopup.Get();
    // parentPopup is normally filled in by profileSettingSpawn. A row without one falls back to
    // the popup manager's call that takes no parent.
    engine::GameObject* popup = parent
                                    ? PopUpManagerScript::MakePopUpSync(PopUps::ConfirmationPopUp, parent->transform())
                                    : PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
    if (auto* notice = popup ? popup->GetComponentInChildren<ConfirmationPopUpScript>(true) : nullptr) {
        notice->assignContactUs(true);
        notice->AssignTitle("Get in touch at " + MailLink::SupportAddress() + " and we'll help as best we can!");
    }
}

void profileSettingPrefabController::NewsLettersPressed() {
    const std::string& page = AppLinks::NewsletterPage();
    // An empty address is logged instead of being passed to the opener. The event after the branch
    // is sent either way, so it counts taps and not opened pages.
    if (page.empty())
        engine::Debug::LogWarning("profileSettingPrefabController: no newsletter page is set; nothing opened");
    else
        (void)engine::UrlOpener::Open(page);  // the opener logs its own failures
    Track("newsletter");
}
