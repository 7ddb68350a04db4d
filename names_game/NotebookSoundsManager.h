#pragma once
// NotebookSoundsManager: the sounds of the sticker notebook. On its first frame it takes the audio source of
// its own object and plays the notebook's intro voice. Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class NotebookSoundsManager : public ZQD::Singleton<NotebookSoundsManager> {
public:
    NotebookSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> gameIntoSound;
    engine::Ref<engine::AudioClip> dragSound;
    engine::Ref<engine::AudioClip> dropStickerSFX;
    std::vector<engine::Ref<engine::AudioClip>> dropStickerSound;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioClip> stickerAppearSFX;
    engine::Ref<engine::AudioSource> audioSource;

    void PlayGameIntroSound();
    void PlayDragStickerSound();
    void PlayDropStickerOnNotebookSound();
    void PlayStickerAppearSFX();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    void Play(engine::AudioClip* clip);
};

}  // namespace ZQD::NamesOfAllah
