#include "account_ui/PreferencePopUpScript.h"

#include "framework/Popup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void PreferencePopUpScript::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<PreferencePopUpScript>("OnDonePressed", &PreferencePopUpScript::OnDonePressed);
    (void)registered;
}

void PreferencePopUpScript::OnDonePressed() {
    if (done_) return;
    done_ = true;
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (auto* popup = GetComponent<Popup>())
        popup->OnClosePressed();
    else
        engine::Object::Destroy(gameObject());
    if (complete) complete();
}
