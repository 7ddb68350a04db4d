#include "account_ui/ContactUsPopUpScript.h"

#include "framework/PopUpManagerScript.h"
#include "platform/engine/MethodRegistry.h"

ContactUsPopUpScript::ContactUsPopUpScript() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<ContactUsPopUpScript>(
        "CloseContectUsPopUp", &ContactUsPopUpScript::CloseContectUsPopUp);
    (void)registered;
}

void ContactUsPopUpScript::CloseContectUsPopUp() {
    CompletionCallback.Run();
    PopUpManagerScript::DestroyObj(gameObject());
}
