/*
 * Closes the popup on a tap and tells listeners to retry only if a network is reachable at that
 * moment.
 */
#include "account_ui/NoInternetPopUpScript.h"

#include "account_ui/PopUpSounds.h"
#include "framework/InternetChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

// The function-local static registers both names once, however many popups are created.
void NoInternetPopUpScript::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<NoInternetPopUpScript>(
                                       "OnInternetYesClick", &NoInternetPopUpScript::OnInternetYesClick) &&
                                   engine::MethodRegistry::Register<NoInternetPopUpScript>(
                                       "OnYesButtonPressed", &NoInternetPopUpScript::OnYesButtonPressed);
    (void)registered;
}

void NoInternetPopUpScript::Start() {
    if (engine::Button* yes = YesButton.Get())
        yes->onClick.AddListener([self = engine::Ref<NoInternetPopUpScript>(this)] {
            // The listener holds a Ref instead of a bare pointer, so a click that outlives the
            // popup does nothing.
            if (NoInternetPopUpScript* alive = self.Get()) alive->OnYesButtonPressed();
        });
}

void NoInternetPopUpScript::OnYesButtonPressed() {
    PopUpSounds::PlayTap();
    engine::Object::Destroy(gameObject());
    // The event is static, so raising it after the Destroy call uses none of this popup's members.
    if (InternetChecker::InternetReachability() != 0) OnInternetYesButtonClick.Invoke(true);
}
