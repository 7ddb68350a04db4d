#pragma once
// ProgressPoint: one slot of the lock-and-key screen's progress bar. SetSticker shows the sticker at half
// size at once (transparent), and 0.5 s later lights the slot with a sound, makes the sticker opaque and
// enables Next (LoadNextGame: the shell may then hide the lock-and-key screen on the Next press).
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Image;
class Routine;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class ProgressPoint : public engine::ScriptBehaviour {
public:
    static constexpr float kSettleSeconds = 0.5f;

    ProgressPoint() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> sticker;
    engine::Ref<engine::Image> heighlightImage;

    void SetSticker(engine::Sprite* targetedSticker);
    void ResetProgress();
    void LoadNextGame();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    engine::Routine PlayPlaceStickerIntoProgressbarSFX(float delay);
    engine::Routine ShowSticker(float delay);
};

}  // namespace ZQD::NamesOfAllah
