#pragma once
// QX::WordFun::LanguageSelectButton: one button of the language window. Its label reads "English and
// Arabic" for All, else the language's name. A press plays the word-fun button sound and raises
// OnSelectedLanguage with its language.
//
// - Dim(true) makes it unclickable, its pictures half transparent and its background grey-blue; Dim(false)
//   undoes that. Each time it is enabled it is undimmed.
// - UpdateState(language) dims it when the language is not its own.
// Needs an engine::Button on its object. Main thread only.
#include <vector>

#include "framework/QXButton.h"
#include "minigames/SelectedLanguage.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace QX::WordFun {

class LanguageSelectButton : public QXButton {
public:
    LanguageSelectButton() { OptOutOfFrameCalls(); }

    SelectedLanguage selectedLanguage = SelectedLanguage::All;
    engine::Ref<engine::Text> languageText;
    engine::Ref<engine::Image> buttonImage;
    std::vector<engine::Ref<engine::Image>> mainImages;
    engine::Event<SelectedLanguage> OnSelectedLanguage;

    void OnButtonPressed() override;
    void Dim(bool dim);
    void UpdateState(SelectedLanguage language) { Dim(language != selectedLanguage); }
    bool IsDimmed() const { return dimmed_; }
    static const char* Label(SelectedLanguage language);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool dimmed_ = false;
};

}  // namespace QX::WordFun
