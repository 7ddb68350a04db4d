/*
 * Turns a press on a step button into a move of the current sequencer. OnPointerDown passes the
 * button's own direction to ChangeStep, which other code can call with a direction of its choice;
 * Start gives forward buttons their shine.
 */
#include "story/StepNavButton.h"

#include "framework/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/ui/ShineEffect.h"
#include "story/EventsManager.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StoryBase.h"

void StepNavButton::ChangeStep(Direction stepDirection) {
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    switch (stepDirection) {
        case Direction::Backward:
            // Comes before the sequencer moves, so a step handler that hides a button has the last
            // word.
            SceneNavButtonMaster::Instance()->EnableBoth();
            if (EventsManager* events = EventsManager::Instance()) events->Stop2();
            if (sequencer) sequencer->DecrementTargetStep();
            break;
        case Direction::Forward:
            SceneNavButtonMaster::Instance()->EnableBoth();
            // The old step's events are stopped before the move; stopping them afterwards could
            // also stop what the new step has scheduled.
            if (EventsManager* events = EventsManager::Instance()) events->Stop();
            if (sequencer) sequencer->IncrementTargetStep();
            break;
    }
}

void StepNavButton::Enable() { gameObject()->SetActive(true); }
void StepNavButton::Disable() { gameObject()->SetActive(false); }

void StepNavButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    ChangeStep(direction);
}

void StepNavButton::Start() {
    if (direction != Direction::Forward) return;
    // An effect already on the object is reused, so no second one is added.
    auto* shine = GetComponent<engine::ShineEffect>();
    if (!shine) shine = gameObject()->AddComponent<engine::ShineEffect>();
    StoryBase::Instance()->SetupNavUI(shine);
}

void StepNavButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("direction", direction);
    visitor.Field("buttonSfx", buttonSfx);
}
