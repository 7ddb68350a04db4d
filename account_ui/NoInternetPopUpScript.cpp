#include "account_ui/NoInternetPopUpScript.h"

#include "framework/InternetChecker.h"
#include "framework/SoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void NoInternetPopUpScript::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<NoInternetPopUpScript>(
        "OnInternetYesClick", &NoInternetPopUpScript::OnInternetYesClick);
    (void)registered;
}

void NoInternetPopUpScript::OnInternetYesClick() {
    SoundsManager::PlayTapSound();
    engine::Object::Destroy(gameObject());
    if (InternetChecker::InternetReachability() != 0) OnInternetYesButtonClick.Invoke(true);
}
