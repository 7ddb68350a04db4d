#pragma once
// StepNavButton: a forward or backward step button, and ChangeStep, the one way the story is stepped
// (buttons, automatic navigation, narration, StoryBase::Forward/Backward).
//
// - ChangeStep(direction): shows both kinds of step button (SceneNavButtonMaster::EnableBoth), stops what the
//   old step scheduled (EventsManager::Stop forward, Stop2 backward, when an events manager exists), then
//   moves the sequencer by one step. At either end the sequencer does not move and nothing more follows.
// - Pointer down: plays buttonSfx on the click-sound player (when there is one), then ChangeStep with the
//   button's own direction.
// - First frame: a forward button gets or adds a shine effect configured by StoryBase::SetupNavUI.
// - Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class StepNavButton : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    enum class Direction { Forward = 0, Backward = 1 };

    StepNavButton() { OptOutOfFrameCalls(); }

    Direction direction = Direction::Forward;
    engine::Ref<engine::AudioClip> buttonSfx;

    void ChangeStep(Direction stepDirection);
    void Enable();
    void Disable();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};

template <>
struct engine::EnumNames<StepNavButton::Direction> {
    static constexpr std::string_view names[] = {"Forward", "Backward"};
};
