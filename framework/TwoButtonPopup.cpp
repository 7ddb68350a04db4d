/*
 * Fills the popup's three labels, then turns the first press of either button into a tap sound,
 * one call of the caller's action and a close.
 */
#include "framework/TwoButtonPopup.h"

#include <utility>

#include "framework/GeneralAudioData.h"
#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"

namespace {

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterCalls() {
    // The static makes registration run once, however many popups are built. The names are the
    // strings the buttons' calls are looked up by, so renaming a method must not change them.
    static const bool registered =
        engine::MethodRegistry::Register<TwoButtonPopup>("OnYesPressed", &TwoButtonPopup::OnYesPressed) &&
        engine::MethodRegistry::Register<TwoButtonPopup>("OnNoPressed", &TwoButtonPopup::OnNoPressed);
    (void)registered;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* live = text.Get()) live->SetText(value);
}

}  // namespace

TwoButtonPopup::TwoButtonPopup() { RegisterCalls(); }

void TwoButtonPopup::Fields(engine::FieldVisitor& visitor) {
    Popup::Fields(visitor);
    visitor.Field("mainText", mainText);
    visitor.Field("noText", noText);
    visitor.Field("yesText", yesText);
}

void TwoButtonPopup::Init(const std::string& mainTitle, const std::string& noTitle, const std::string& yesTitle,
                          PressAction pressCallback) {
    SetText(mainText, mainTitle);
    SetText(noText, noTitle);
    SetText(yesText, yesTitle);
    PressCallback = std::move(pressCallback);
    answered_ = false;
}

void TwoButtonPopup::Answer(bool yes) {
    if (answered_) return;
    // Set before the action runs, so a press arriving from inside it is ignored too.
    answered_ = true;
    if (SoundsManager::sharedInstance) {
        if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
            SoundsManager::SetEffectsAudioFile(clips->Tap.Get());
    }
    // The action may destroy this popup, so after it no member is touched until this reference has
    // been checked.
    const engine::Ref<TwoButtonPopup> self(this);
    if (PressCallback) {
        // Copied: the action may close or destroy this popup, or answer with a new callback.
        PressAction action = PressCallback;
        action(yes);
    }
    if (TwoButtonPopup* popup = self.Get()) popup->OnClosePressed();
}

void TwoButtonPopup::OnDestroy() {
    // Also releases whatever the callback captured.
    PressCallback = nullptr;
    Popup::OnDestroy();
}
