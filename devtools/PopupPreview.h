#pragma once
// PopupPreview: a developer aid that opens a popup of the scene popup framework from a button, so the
// popup's look and answers can be tried in a test scene and in scripted runs (the e2e screenshots).
// - Open (scene-callable) shows popupName through PopupManager; a TwoButtonPopup gets mainTitle, noTitle
//   and yesTitle and writes its answer ("Yes" / "No") into answerText, when set, and the log.
// - A popup that cannot be shown is logged by PopupManager; nothing else happens.
// - Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Text.h"

class PopupPreview : public engine::ScriptBehaviour {
public:
    PopupPreview();

    std::string popupName = "TwoButtonPopup";
    std::string mainTitle;
    std::string noTitle = "No";
    std::string yesTitle = "Yes";
    engine::Ref<engine::Text> answerText;

    void Open();

    void Fields(engine::FieldVisitor& visitor) override;
};
