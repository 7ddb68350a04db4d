/*
 * Puts a sticker into a progress slot and, after a delay, opens the way to the next game.
 * SetSticker prepares the image invisibly and starts two routines with the same delay: one handles
 * the sound and the highlight, the other the opacity and then LoadNextGame, which reports to
 * GameManager.
 */
#include "names_game/ProgressPoint.h"

#include "names_game/GameManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

namespace {
// Changes only the alpha, so the tint of the image survives. The pointer is not tested here;
// callers check it first.
void SetAlpha(engine::Image* image, float alpha) {
    engine::Color colour = image->color();
    colour.a = alpha;
    image->SetColor(colour);
}
}  // namespace

void ProgressPoint::SetSticker(engine::Sprite* targetedSticker) {
    if (sticker) {
        // Made transparent before the sprite is swapped and the object activated, so nothing shows
        // until ShowSticker raises the alpha.
        SetAlpha(sticker.Get(), 0.0f);
        sticker->SetSprite(targetedSticker);
        // The native size comes from the sprite, so there is none to take from null. The half
        // scale below then applies on top: a sprite 200 wide is shown 100 wide.
        if (targetedSticker) sticker->SetNativeSize();
        sticker->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        sticker->gameObject()->SetActive(true);
    }
    // Both routines start even when no sticker image is assigned, so Next is still enabled.
    StartCoroutine(PlayPlaceStickerIntoProgressbarSFX(kSettleSeconds));
    StartCoroutine(ShowSticker(kSettleSeconds));
}

engine::Routine ProgressPoint::PlayPlaceStickerIntoProgressbarSFX(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
        sounds->PlaySound(sounds->placeStickerInBarSFX.Get());
    if (heighlightImage) heighlightImage->gameObject()->SetActive(true);
}

engine::Routine ProgressPoint::ShowSticker(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (sticker) SetAlpha(sticker.Get(), 1.0f);
    // The method is named by string, which must match the name registered in RegisterMethods;
    // rename them together.
    Invoke("LoadNextGame", 0.0f);
}

void ProgressPoint::LoadNextGame() {
    if (GameManager* shell = GameManager::Instance()) {
        // Set before the button is enabled, so a press finds the permission already given.
        shell->canDisableLockAndKey = true;
        shell->EnableNextButton(true);
    }
}

void ProgressPoint::ResetProgress() {
    if (sticker) {
        sticker->SetSprite(nullptr);
        sticker->gameObject()->SetActive(false);
    }
    if (heighlightImage) heighlightImage->gameObject()->SetActive(false);
}

void ProgressPoint::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("sticker", sticker);
    visitor.Field("heighlightImage", heighlightImage);
}

void ProgressPoint::RegisterMethods() {
    using engine::MethodRegistry;
    using T = ProgressPoint;
    // The function-local static makes the registration run once, however often this is called.
    // Because of the &&, ResetProgress is registered only after LoadNextGame succeeded.
    static const bool registered = MethodRegistry::Register<T>("LoadNextGame", &T::LoadNextGame) &&
                                   MethodRegistry::Register<T>("ResetProgress", &T::ResetProgress);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
