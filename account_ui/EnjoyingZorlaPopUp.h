#pragma once
// EnjoyingZorlaPopUp: the one-time "are you enjoying the app?" popup (template "EnjoyingZorlaPopUP").
// Its yes button (Yes) runs OnComplete1, its needs-work button (NeedsWork) OnComplete2; either answer then
// destroys the popup and sends "popup_user_review" with the answer. Whoever opens the popup sets the two
// actions (empty ones are skipped). Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"

class EnjoyingZorlaPopUp : public engine::ScriptBehaviour {
public:
    static constexpr const char* kReviewEvent = "popup_user_review";

    EnjoyingZorlaPopUp() { OptOutOfFrameCalls(); }

    std::function<void()> OnComplete1;
    std::function<void()> OnComplete2;

    void Yes();
    void NeedsWork();

protected:
    void Awake() override;

private:
    void Answer(const std::function<void()>& action, const char* answer);
};
