#pragma once
// OtherContentsScreen: the end-of-content panel of the single-scene menu. For now it shows and hides itself
// and keeps the two actions it was shown with; the three story suggestions come with the end-of-content
// panel issue.
// - Show(replay, close): shows the replay button and the panel, keeps the actions.
// - Replay(): hides the panel, runs RequestReplay. End(): hides it, runs RequestClose. Close(): End().
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class OtherContentsScreen : public engine::ScriptBehaviour {
public:
    OtherContentsScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> ReplayButton;
    std::function<void()> RequestReplay;
    std::function<void()> RequestClose;

    void Show(std::function<void()> replay, std::function<void()> close) {
        if (engine::GameObject* button = ReplayButton.Get()) button->SetActive(true);
        gameObject()->SetActive(true);
        RequestReplay = std::move(replay);
        RequestClose = std::move(close);
    }
    void Replay() {
        gameObject()->SetActive(false);
        if (RequestReplay) RequestReplay();
    }
    void End() {
        gameObject()->SetActive(false);
        if (RequestClose) RequestClose();
    }
    void Close() { End(); }

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("ReplayButton", ReplayButton);
    }
};
