/*
 * Binds the account interface's component classes to text names in the engine's ComponentRegistry,
 * so that a class can be found by its name. A single function does this in one straight run; it
 * takes no arguments, keeps no state and returns nothing to check. Most classes are registered
 * directly with a literal equal to their class name without its namespace, and three are handed to
 * a Register function of their own. The function has to run before anything asks the registry for
 * one of these names.
 */
#include "account_ui/RegisterLoginScreen.h"
#include "account_ui/ConfirmLogoutScreen.h"
#include "account_ui/ShowEmailText.h"
#include "account_ui/LoginScreen.h"
#include "account_ui/SettingsScreen.h"
#include "account_ui/MusicToggleScreen.h"
#include "account_ui/NotificationPromptScreen.h"
#include "account_ui/PrivacyPolicyScreen.h"
#include "account_ui/ShareTheLoveScreen.h"
#include "account_ui/DevScreen.h"
#include "account_ui/UpdateVersionScreen.h"
#include "account_ui/InAppReviewManager.h"
#include "account_ui/RateMyAppScreen.h"
#include "account_ui/RegisterAccountUiComponents.h"

#include "account_ui/BackgroundLockedPopUpScript.h"
#include "account_ui/CheckYourEmailPopUpScript.h"
#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/CreateProfile.h"
#include "account_ui/CreateProfileScript1.h"
#include "account_ui/CreateProfileScript2.h"
#include "account_ui/CreateProfileSpawn.h"
#include "account_ui/DeleteAccount.h"
#include "account_ui/ProfileAvatarItemScript.h"
#include "account_ui/ContactUsPopUpScript.h"
#include "account_ui/ContentHidePopUpScript.h"
#include "account_ui/EnjoyingZorlaPopUPcript.h"
#include "account_ui/EnjoyingZorlaPopUp.h"
#include "account_ui/FeedbackPopUpScri.h"
#include "account_ui/GoogleInAppReview.h"
#include "account_ui/RatingPopUpScript.h"
#include "account_ui/ReviewController.h"
#include "account_ui/ReviewPanel.h"
#include "account_ui/CreateProfileManager.h"
#include "account_ui/FillCirclesScript.h"
#include "account_ui/ForgetPasswordScript.h"
#include "account_ui/GettingStartedScript.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/LoginScript.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/ParentalGateScreen.h"
#include "account_ui/Parental_page.h"
#include "account_ui/PopUPSwitch.h"
#include "account_ui/ProfileScene.h"
#include "account_ui/ProfileSettingSceneSwitching.h"
#include "account_ui/ProfileSettings.h"
#include "account_ui/profileSettingPrefabController.h"
#include "account_ui/profileSettingScene.h"
#include "account_ui/profileSettingSpawn.h"
#include "account_ui/RecommendationPanelScript.h"
#include "account_ui/RegistrationManager.h"
#include "account_ui/RegistrationScreenScript1.h"
#include "account_ui/RegistrationScreenScript2.h"
#include "account_ui/RegistrationScriptable.h"
#include "account_ui/RegistrationUImanager.h"
#include "account_ui/ScriptOfForgetPassword.h"
#include "account_ui/PopUpHandler.h"
#include "account_ui/PreferencePopUpScript.h"
#include "account_ui/UserReviewPopUpFeedback.h"
#include "account_ui/VerificationEmailPopUpScript.h"
#include "account_ui/UserReviewPopUpManager.h"
#include "account_ui/UserReviewPopUpRating.h"
#include "account_ui/AlreadyHidden.h"
#include "account_ui/ContinueOrRestartPopUpScript.h"
#include "account_ui/FAQPopUpScript.h"
#include "account_ui/FaqLinkHandler.h"
#include "account_ui/HiddenContentPopUpScript.h"
#include "account_ui/NativePopup.h"
#include "account_ui/PermissionPopUpScript.h"
#include "account_ui/PopUpController.h"
#include "account_ui/PrivacyPolicyPopUpScript.h"
#include "account_ui/RewardPopUpScript.h"
#include "account_ui/ShareLove.h"
#include "account_ui/TermsOfUsePOPUPScript.h"
#include "account_ui/UpdateRequiredPopUp.h"
#include "platform/serial/ComponentRegistry.h"
#include "rewards/AvatarDisplay.h"

// The template argument picks the class and the string gives the name, and nothing ties the two
// together. A misspelt type stops the build, but a misspelt string compiles and files the class
// under the wrong name. To add a component, include its header above, because the type must be
// known here, and repeat the class name letter for letter in the string.
void RegisterAccountUiComponents() {
    using engine::ComponentRegistry;
    // This class does its own registering, so there is no string here to keep in step with its
    // name. The same holds for AvatarDisplay and ProfileSettings.
    RegistrationScriptable::Register();
    // The profile creation and the cards show avatars from the avatar table.
    AvatarDisplay::Register();
    // From here on each line stands alone: no result is kept and no call takes anything from an
    // earlier one.
    ComponentRegistry::Register<CheckYourEmailPopUpScript>("CheckYourEmailPopUpScript");
    ComponentRegistry::Register<ContentHidePopUpScript>("ContentHidePopUpScript");
    // EnjoyingZorlaPopUp and EnjoyingZorlaPopUPcript are two classes, told apart by the capital P
    // and the ending. Swapping their strings would still build and would give each name the other
    // class.
    ComponentRegistry::Register<EnjoyingZorlaPopUp>("EnjoyingZorlaPopUp");
    ComponentRegistry::Register<EnjoyingZorlaPopUPcript>("EnjoyingZorlaPopUPcript");
    // The class name ends in "Scri" and the string follows it. Completing the word in the string
    // alone would leave nothing registered under "FeedbackPopUpScri".
    ComponentRegistry::Register<FeedbackPopUpScri>("FeedbackPopUpScri");
    ComponentRegistry::Register<GoogleInAppReview>("GoogleInAppReview");
    ComponentRegistry::Register<RatingPopUpScript>("RatingPopUpScript");
    ComponentRegistry::Register<ReviewController>("ReviewController");
    ComponentRegistry::Register<ReviewPanel>("ReviewPanel");
    ComponentRegistry::Register<FillCirclesScript>("FillCirclesScript");
    ComponentRegistry::Register<RecommendationPanelScript>("RecommendationPanelScript");
    // ForgetPasswordScript and the ScriptOfForgetPassword further down are separate classes.
    // Dropping one line as a duplicate would leave that class unregistered.
    ComponentRegistry::Register<ForgetPasswordScript>("ForgetPasswordScript");
    ComponentRegistry::Register<LoginScript>("LoginScript");
    ComponentRegistry::Register<ParentalGateScreen>("ParentalGateScreen");
    // The underscore and the small p belong to the name, so the string keeps both.
    ComponentRegistry::Register<Parental_page>("Parental_page");
    ComponentRegistry::Register<RegistrationManager>("RegistrationManager");
    // Only the last digit separates this line from the next. When such a line is copied, the digit
    // has to change in the type and in the string; changing one of them still builds.
    ComponentRegistry::Register<RegistrationScreenScript1>("RegistrationScreenScript1");
    ComponentRegistry::Register<RegistrationScreenScript2>("RegistrationScreenScript2");
    ComponentRegistry::Register<RegistrationUImanager>("RegistrationUImanager");
    ComponentRegistry::Register<ScriptOfForgetPassword>("ScriptOfForgetPassword");
    ComponentRegistry::Register<VerificationEmailPopUpScript>("VerificationEmailPopUpScript");
    ComponentRegistry::Register<ContactUsPopUpScript>("ContactUsPopUpScript");
    ComponentRegistry::Register<CreateProfileManager>("CreateProfileManager");
    ComponentRegistry::Register<CreateProfileScript1>("CreateProfileScript1");
    ComponentRegistry::Register<CreateProfileScript2>("CreateProfileScript2");
    ComponentRegistry::Register<ProfileAvatarItemScript>("ProfileAvatarItemScript");
    ComponentRegistry::Register<CreateProfile>("CreateProfile");
    ComponentRegistry::Register<CreateProfileSpawn>("CreateProfileSpawn");
    ComponentRegistry::Register<ConfirmationPopUpScript>("ConfirmationPopUpScript");
    ComponentRegistry::Register<BackgroundLockedPopUpScript>("BackgroundLockedPopUpScript");
    ComponentRegistry::Register<DeleteAccount>("DeleteAccount");
    ComponentRegistry::Register<GettingStartedScript>("GettingStartedScript");
    ComponentRegistry::Register<LoadingPopUpScript>("LoadingPopUpScript");
    ComponentRegistry::Register<NoInternetPopUpScript>("NoInternetPopUpScript");
    ComponentRegistry::Register<OnBoardingUImanager>("OnBoardingUImanager");
    ComponentRegistry::Register<PopUPSwitch>("PopUPSwitch");
    // ProfileSettings goes through its own Register function in the middle of the list. A plain
    // ComponentRegistry line in its place would bypass that function.
    ProfileSettings::Register();
    ComponentRegistry::Register<ProfileScene>("ProfileScene");
    ComponentRegistry::Register<ProfileSettingSceneSwitching>("ProfileSettingSceneSwitching");
    // This class and the next two start with a small p, unlike ProfileSettingSceneSwitching above.
    // The strings keep that case: "ProfileSettingScene" would be a different string from
    // "profileSettingScene".
    ComponentRegistry::Register<profileSettingPrefabController>("profileSettingPrefabController");
    ComponentRegistry::Register<profileSettingScene>("profileSettingScene");
    ComponentRegistry::Register<profileSettingSpawn>("profileSettingSpawn");
    ComponentRegistry::Register<PopUpHandler>("PopUpHandler");
    ComponentRegistry::Register<PreferencePopUpScript>("PreferencePopUpScript");
    // The string leaves out the namespace: ZQD::UserReviewPopUp::UserReviewPopUpFeedback is
    // registered as plain "UserReviewPopUpFeedback". A class of the same name in another namespace
    // would therefore ask for the same string.
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpFeedback>("UserReviewPopUpFeedback");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpManager>("UserReviewPopUpManager");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpRating>("UserReviewPopUpRating");
    // The information popups, the small popups, native dialogs and sharing.
    ComponentRegistry::Register<AlreadyHidden>("AlreadyHidden");
    ComponentRegistry::Register<ContinueOrRestartPopUpScript>("ContinueOrRestartPopUpScript");
    ComponentRegistry::Register<FAQPopUpScript>("FAQPopUpScript");
    ComponentRegistry::Register<FaqLinkHandler>("FaqLinkHandler");
    // This name holds the same words as ContentHidePopUpScript near the top, in another order;
    // they are two classes and both lines are needed.
    ComponentRegistry::Register<HiddenContentPopUpScript>("HiddenContentPopUpScript");
    ComponentRegistry::Register<NativePopup>("NativePopup");
    ComponentRegistry::Register<PermissionPopUpScript>("PermissionPopUpScript");
    ComponentRegistry::Register<PopUpController>("PopUpController");
    ComponentRegistry::Register<PrivacyPolicyPopUpScript>("PrivacyPolicyPopUpScript");
    ComponentRegistry::Register<RewardPopUpScript>("RewardPopUpScript");
    ComponentRegistry::Register<ShareLove>("ShareLove");
    ComponentRegistry::Register<TermsOfUsePOPUPScript>("TermsOfUsePOPUPScript");
    ComponentRegistry::Register<UpdateRequiredPopUp>("UpdateRequiredPopUp");
    // This line covers the class only. Its button handlers are registered by name in
    // RegisterLoginScreen.cpp, through MethodRegistry, so a renamed handler is changed there,
    // while a renamed class touches both places.
    ComponentRegistry::Register<RegisterLoginScreen>("RegisterLoginScreen");
    ComponentRegistry::Register<ConfirmLogoutScreen>("ConfirmLogoutScreen");
    ComponentRegistry::Register<ShowEmailText>("ShowEmailText");
    ComponentRegistry::Register<LoginScreen>("LoginScreen");
    ComponentRegistry::Register<SettingsScreen>("SettingsScreen");
    ComponentRegistry::Register<MusicToggleScreen>("MusicToggleScreen");
    ComponentRegistry::Register<NotificationPromptScreen>("NotificationPromptScreen");
    ComponentRegistry::Register<PrivacyPolicyScreen>("PrivacyPolicyScreen");
    ComponentRegistry::Register<ShareTheLoveScreen>("ShareTheLoveScreen");
    ComponentRegistry::Register<DevScreen>("DevScreen");
    ComponentRegistry::Register<UpdateVersionScreen>("UpdateVersionScreen");
    ComponentRegistry::Register<InAppReviewManager>("InAppReviewManager");
    ComponentRegistry::Register<RateMyAppScreen>("RateMyAppScreen");
}
