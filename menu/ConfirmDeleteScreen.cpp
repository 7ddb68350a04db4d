/*
 * Closes an overlay by deactivating its own object, which is kept and can be shown again; both
 * button handlers can be called by name through MethodRegistry.
 */
#include "menu/ConfirmDeleteScreen.h"

#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {
// Runs at static initialisation, before any overlay exists. The second name is registered only if
// the first registration succeeded.
const bool registered =
    engine::MethodRegistry::Register<ConfirmDeleteScreen>("YesButtonPressed", &ConfirmDeleteScreen::YesButtonPressed) &&
    engine::MethodRegistry::Register<ConfirmDeleteScreen>("OnClosePressed", &ConfirmDeleteScreen::OnClosePressed);
}  // namespace

void ConfirmDeleteScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}

void ConfirmDeleteScreen::YesButtonPressed() { gameObject()->SetActive(false); }

void ConfirmDeleteScreen::OnClosePressed() {
    // The clip plays through the audio manager, not through this object, which is switched off on
    // the next step.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
}
