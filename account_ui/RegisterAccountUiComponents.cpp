#include "account_ui/RegisterAccountUiComponents.h"

#include "account_ui/ContactUsPopUpScript.h"
#include "account_ui/CreateProfileManager.h"
#include "account_ui/GettingStartedScript.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/PopUPSwitch.h"
#include "account_ui/PopUpHandler.h"
#include "account_ui/PreferencePopUpScript.h"
#include "account_ui/UserReviewPopUpFeedback.h"
#include "account_ui/UserReviewPopUpManager.h"
#include "account_ui/UserReviewPopUpRating.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterAccountUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ContactUsPopUpScript>("ContactUsPopUpScript");
    ComponentRegistry::Register<CreateProfileManager>("CreateProfileManager");
    ComponentRegistry::Register<GettingStartedScript>("GettingStartedScript");
    ComponentRegistry::Register<LoadingPopUpScript>("LoadingPopUpScript");
    ComponentRegistry::Register<NoInternetPopUpScript>("NoInternetPopUpScript");
    ComponentRegistry::Register<OnBoardingUImanager>("OnBoardingUImanager");
    ComponentRegistry::Register<PopUPSwitch>("PopUPSwitch");
    ComponentRegistry::Register<PopUpHandler>("PopUpHandler");
    ComponentRegistry::Register<PreferencePopUpScript>("PreferencePopUpScript");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpFeedback>("UserReviewPopUpFeedback");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpManager>("UserReviewPopUpManager");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpRating>("UserReviewPopUpRating");
}
