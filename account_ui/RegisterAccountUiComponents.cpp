#include "account_ui/RegisterAccountUiComponents.h"

#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/PopUPSwitch.h"
#include "account_ui/UserReviewPopUpManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterAccountUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<NoInternetPopUpScript>("NoInternetPopUpScript");
    ComponentRegistry::Register<PopUPSwitch>("PopUPSwitch");
    ComponentRegistry::Register<ZQD::UserReviewPopUp::UserReviewPopUpManager>("UserReviewPopUpManager");
}
