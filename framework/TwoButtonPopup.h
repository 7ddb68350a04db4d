#pragma once
// TwoButtonPopup: a popup that asks one question with a no and a yes button (the template
// "Popups/TwoButtonPopup"). The caller shows it and initialises it at once:
//
//     auto* ask = dynamic_cast<TwoButtonPopup*>(PopupManager::ShowPopup("TwoButtonPopup", nullptr));
//     if (ask) ask->Init("Delete all recordings?", "No", "Yes", [](bool yes) { ... });
//
// - OnYesPressed / OnNoPressed (bound to the template's buttons) play the tap sound when the global
//   sound player exists, call PressCallback with true / false and close the popup (Popup::OnClosePressed).
// - One answer per showing: a second press while the popup slides out (a double tap) does nothing, so
//   the answer's action never runs twice. Init, or showing the popup again, takes a new answer.
// - Destroying the popup drops PressCallback before the base's destroy steps.
// - Main thread only.
#include <functional>
#include <string>

#include "framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class TwoButtonPopup : public Popup {
public:
    using PressAction = std::function<void(bool)>;

    TwoButtonPopup();

    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> noText;
    engine::Ref<engine::Text> yesText;
    PressAction PressCallback;

    void Init(const std::string& mainTitle, const std::string& noTitle, const std::string& yesTitle,
              PressAction pressCallback);
    void OnYesPressed() { Answer(true); }
    void OnNoPressed() { Answer(false); }

    void OnShowStart() override { answered_ = false; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    void Answer(bool yes);

    bool answered_ = false;
};
