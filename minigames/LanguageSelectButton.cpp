/*
 * Shows one language choice, reports a press through an event and switches its look between dimmed
 * and normal. The label is written once, on start, from the stored language. A press leaves the
 * look alone: dimming comes in from outside through Dim or UpdateState.
 */
#include "minigames/LanguageSelectButton.h"

#include "minigames/WordFunController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QX::WordFun {

void LanguageSelectButton::Fields(engine::FieldVisitor& visitor) {
    QXButton::Fields(visitor);
    visitor.Field("selectedLanguage", selectedLanguage);
    visitor.Field("languageText", languageText);
    visitor.Field("buttonImage", buttonImage);
    visitor.Field("mainImages", mainImages);
}

const char* LanguageSelectButton::Label(SelectedLanguage language) {
    switch (language) {
        case SelectedLanguage::English: return "English";
        case SelectedLanguage::Arabic: return "Arabic";
        case SelectedLanguage::All: break;
    }
    return "English and Arabic";
}

void LanguageSelectButton::Start() {
    QXButton::Start();
    if (engine::Text* label = languageText.Get()) label->SetText(Label(selectedLanguage));
}

// Enabling wipes an earlier dim, so a caller that wants the button dimmed has to call UpdateState
// after enabling it.
void LanguageSelectButton::OnEnable() { Dim(false); }

void LanguageSelectButton::OnButtonPressed() {
    WordFunController::PressButtonPressSound();
    OnSelectedLanguage.Invoke(selectedLanguage);
}

void LanguageSelectButton::Dim(bool dim) {
    dimmed_ = dim;
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(!dim);
    // Empty references are skipped. The pictures stay white when dimmed; only their alpha falls to
    // 0.5.
    for (const auto& ref : mainImages) {
        if (engine::Image* image = ref.Get()) image->SetColor(engine::Color(1, 1, 1, dim ? 0.5f : 1.0f));
    }
    if (engine::Image* background = buttonImage.Get()) {
        background->SetColor(dim ? engine::Color(147 / 255.0f, 159 / 255.0f, 186 / 255.0f, 1.0f)
                                 : engine::Color(26 / 255.0f, 62 / 255.0f, 123 / 255.0f, 1.0f));
    }
}

void LanguageSelectButton::OnDestroy() {
    OnSelectedLanguage.Clear();
    QXButton::OnDestroy();
}

}  // namespace QX::WordFun
