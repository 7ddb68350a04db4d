#pragma once
// ConfirmDeleteScreen: the overlay that asks before the downloads page deletes. Yes only closes it (the
// scene wires the page's delete to the same control); Close plays its sound and closes it.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

class ConfirmDeleteScreen : public engine::ScriptBehaviour {
public:
    ConfirmDeleteScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;

    void YesButtonPressed();
    void OnClosePressed();

    void Fields(engine::FieldVisitor& visitor) override;
};
