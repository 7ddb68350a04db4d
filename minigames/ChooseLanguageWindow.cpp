/*
 * Runs a page of language buttons with a delayed spoken prompt. Start subscribes to each button's
 * selection event; a selection arrives in OnSelectedLanguage, which updates the dimming and then
 * passes the language to Callback. OnEnable and OnDisable plan and cancel the prompt through the
 * method name registered in the constructor, and OnDestroy takes the subscriptions back.
 */
#include "minigames/ChooseLanguageWindow.h"

#include "backend/TitleDataManager.h"
#include "minigames/LanguageSelectButton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"

namespace QX::WordFun {

ChooseLanguageWindow::ChooseLanguageWindow() {
    OptOutOfFrameCalls();
    // A function-local static is initialised once, so further windows do not register the name
    // again.
    static const bool registered = engine::MethodRegistry::Register<ChooseLanguageWindow>(
        "PlayEnteringSound", &ChooseLanguageWindow::PlayEnteringSound);
    (void)registered;
}

void ChooseLanguageWindow::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("enteringClip", enteringClip);
    visitor.Field("languageSelectButtons", languageSelectButtons);
}

void ChooseLanguageWindow::Start() {
    // The handlers hold a Ref instead of a raw this, so a selection that comes after the window is
    // destroyed is ignored.
    const engine::Ref<ChooseLanguageWindow> self(this);
    for (const auto& ref : languageSelectButtons) {
        LanguageSelectButton* button = ref.Get();
        if (!button) continue;
        Subscription subscription{ref, button->OnSelectedLanguage.Add([self](SelectedLanguage language) {
                                      if (ChooseLanguageWindow* window = self.Get())
                                          window->OnSelectedLanguage(language);
                                  })};
        subscriptions_.push_back(subscription);
    }
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->SetClip(enteringClip.Get());
}

void ChooseLanguageWindow::OnEnable() {
    // Shown again: every language can be chosen anew (the buttons' own objects stay active in the pager).
    for (const auto& ref : languageSelectButtons) {
        if (LanguageSelectButton* button = ref.Get()) button->Dim(false);
    }
    // Drops a plan still pending, so two prompts cannot be waiting at once.
    CancelInvoke("PlayEnteringSound");
    Invoke("PlayEnteringSound", kPromptDelaySeconds);
}

void ChooseLanguageWindow::OnDisable() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->Stop();
    CancelInvoke("PlayEnteringSound");
}

void ChooseLanguageWindow::PlayEnteringSound() {
    if (!TitleDataManager::PlayWordFunSelectLanguageSound) return;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // Fills in the clip when the source has none, as in a call made before Start has set it.
    if (!source->clip()) source->SetClip(enteringClip.Get());
    source->Stop();
    source->Play();
}

void ChooseLanguageWindow::OnSelectedLanguage(SelectedLanguage language) {
    for (const auto& ref : languageSelectButtons) {
        if (LanguageSelectButton* button = ref.Get()) button->Dim(button->selectedLanguage != language);
    }
    if (Callback) Callback(language);
}

void ChooseLanguageWindow::OnDestroy() {
    Callback = nullptr;
    // The stored token names this window's own handler, so other listeners on a button stay; a
    // button already gone is skipped.
    for (const Subscription& subscription : subscriptions_) {
        if (LanguageSelectButton* button = subscription.button.Get())
            button->OnSelectedLanguage.Remove(subscription.token);
    }
    subscriptions_.clear();
}

}  // namespace QX::WordFun
