#pragma once
// EnjoyingZorlaPopUp: the one-time "are you enjoying the app?" prompt (template "EnjoyingZorlaPopUP"). It
// binds its three buttons on its first frame and plays no popup sound of its own (its companion
// EnjoyingZorlaPopUPcript does).
// - okay (Yes): tap sound, OnComplete1 (the rating popup), the popup destroyed; "popup_user_review" with
//   "user_response" = "Yes".
// - needs work (NeedsWork): tap sound, OnComplete2 (the feedback popup), destroyed; "No".
// - don't show again (DontShowAgain): "Enjoy" = 1 stored, destroyed, no tap; "Dont Show Again".
// Each event is sent after the popup was destroyed. Empty actions are skipped; an answer runs once.
// Main thread only.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class EnjoyingZorlaPopUp : public engine::ScriptBehaviour {
public:
    static constexpr const char* kReviewEvent = "popup_user_review";
    static constexpr const char* kResponse = "user_response";
    static constexpr const char* kEnjoyKey = "Enjoy";

    EnjoyingZorlaPopUp() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> okayButton;
    engine::Ref<engine::Button> needsWorkButton;
    engine::Ref<engine::Button> dontShowAgainButton;
    std::function<void()> OnComplete1;
    std::function<void()> OnComplete2;

    void CompletionCallback1(std::function<void()> action) { OnComplete1 = std::move(action); }
    void CompletionCallback2(std::function<void()> action) { OnComplete2 = std::move(action); }

    void Yes();
    void NeedsWork();
    void DontShowAgain();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Answer(std::function<void()>& action, const char* response);
    bool answered_ = false;
};
