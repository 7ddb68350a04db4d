/*
 * Routes the clips of the difficulty screen through one method that ignores a missing clip or
 * audio source.
 */
#include "names_game/DifficultySelectionSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"

namespace ZQD::NamesOfAllah {

void DifficultySelectionSoundsManager::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    // One-shots overlap instead of replacing each other, so the voice GameDifficulty starts 0.2 s
    // after a click does not cut off the button sound.
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void DifficultySelectionSoundsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("selectDifficulty", selectDifficulty);
    visitor.Field("easy", easy);
    visitor.Field("hard", hard);
    visitor.Field("buttonPressSound", buttonPressSound);
}

}  // namespace ZQD::NamesOfAllah
