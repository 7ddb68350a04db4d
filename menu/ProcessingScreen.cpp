/*
 * Switches between the panels listed in Messages and hides itself on a timer once a result has
 * been shown. Init puts up the waiting panel and ShowPopup swaps it for a result panel; both clear
 * the old one through HideAll, so a panel left out of Messages would stay visible under the next.
 */
#include "menu/ProcessingScreen.h"

#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// Filled during static initialisation; the cast to void in Init only marks it as used.
const bool registered =
    engine::MethodRegistry::Register<ProcessingScreen>("OnClosePressed", &ProcessingScreen::OnClosePressed);

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void ProcessingScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("WaitingMessage", WaitingMessage);
    visitor.Field("SuccessfulMessage", SuccessfulMessage);
    visitor.Field("FailedMessage", FailedMessage);
    visitor.Field("ErrorText", ErrorText);
    visitor.Field("SuccessText", SuccessText);
    visitor.Field("Messages", Messages);
}

void ProcessingScreen::HideAll() {
    for (const auto& message : Messages) SetShown(message, false);
}

void ProcessingScreen::Init(const std::string& /*title: not shown*/) {
    (void)registered;
    HideAll();
    SetShown(WaitingMessage, true);
}

void ProcessingScreen::ShowPopup(ProcessMessageType type, std::function<void()> callback, const std::string& str) {
    switch (type) {
        case ProcessMessageType::Successful:
            if (engine::RichTextLabel* text = SuccessText.Get()) text->SetText(str);
            HideAll();
            SetShown(SuccessfulMessage, true);
            break;
        case ProcessMessageType::Failed:
            if (engine::RichTextLabel* text = ErrorText.Get()) text->SetText(str);
            HideAll();
            SetShown(FailedMessage, true);
            break;
        // Leaves before the timer is made, so the callback passed in is dropped without being run.
        default: return;
    }
    // The timer can outlive the popup, so the reference is read again when it fires: with the
    // popup gone the hiding is skipped, but the callback still runs.
    engine::Ref<ProcessingScreen> self(this);
    engine::Tweens::DelayedCall(kResultSeconds, [self, callback = std::move(callback)] {
        // Hidden before the callback runs, so a callback that opens the popup again is not undone
        // here.
        if (ProcessingScreen* popup = self.Get()) popup->gameObject()->SetActive(false);
        if (callback) callback();
    });
}

void ProcessingScreen::OnClosePressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
}
