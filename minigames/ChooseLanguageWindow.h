#pragma once
// QX::WordFun::ChooseLanguageWindow: page 0 of a word-fun book, where the child picks the language.
//
// - Each time it is enabled (the pager enables it while it is the current page) its buttons are undimmed
//   and its spoken prompt is planned 1.2 s later (only when the title data's
//   "play_word_fun_select_language_sound" is true); disabling stops the prompt and the plan.
// - A choice dims every other language button, undims the chosen one and calls Callback with it.
// Needs an AudioSource on its object for the prompt. Main thread only.
#include <functional>
#include <vector>

#include "minigames/SelectedLanguage.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

namespace QX::WordFun {

class LanguageSelectButton;

class ChooseLanguageWindow : public engine::ScriptBehaviour {
public:
    static constexpr float kPromptDelaySeconds = 1.2f;

    ChooseLanguageWindow();

    engine::Ref<engine::AudioClip> enteringClip;
    std::vector<engine::Ref<LanguageSelectButton>> languageSelectButtons;
    std::function<void(SelectedLanguage)> Callback;

    void Init(std::function<void(SelectedLanguage)> callback) { Callback = std::move(callback); }
    void PlayEnteringSound();
    void OnSelectedLanguage(SelectedLanguage language);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Subscription {
        engine::Ref<LanguageSelectButton> button;
        engine::Event<SelectedLanguage>::Token token{};
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace QX::WordFun
