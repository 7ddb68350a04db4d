/*
 * Takes a bird from its idle pose to a single flight that ends in its own destruction. Two
 * triggers, a direct call and the static ScratchGame::PlayBirdSpine event, meet in BirdFlySpine,
 * where isSpinePlayed lets the first one through. The event subscription lasts from OnEnable to
 * OnDisable. Landing adds to birdsSpineCompletionCount on the ScratchGame instance, if there is
 * one, before the object goes.
 */
#include "names_game/BirdController.h"

#include "names_game/ScratchGame.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace ZQD::NamesOfAllah {

void BirdData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("idleSpine", idleSpine);
    visitor.Field("flySpine", flySpine);
    visitor.Field("flyDuration", flyDuration);
    visitor.Field("hasIdle", hasIdle);
    visitor.Field("idle", idle);
    visitor.Field("flying", flying);
    visitor.Field("audioSource", audioSource);
    visitor.Field("isRotatable", isRotatable);
}

void BirdController::OnEnable() {
    // Dropping a token that is still held keeps the bird at one subscription, so one event cannot
    // call the handler twice.
    if (subscribed_) ScratchGame::PlayBirdSpine.Remove(token_);
    engine::Ref<BirdController> self(this);
    token_ = ScratchGame::PlayBirdSpine.Add([self] {
        if (self) self.Get()->PlayBirdSpineOnGameCompletion();
    });
    subscribed_ = true;
}

void BirdController::OnDisable() {
    if (subscribed_) ScratchGame::PlayBirdSpine.Remove(token_);
    subscribed_ = false;
}

void BirdController::Start() {
    if (birdData.isRotatable) SetBirdsRotation();
    if (referanceBird && referanceBird->valid() && !birdData.idleSpine.empty())
        referanceBird->animationState().SetAnimation(0, birdData.idleSpine, true);
    if (birdData.hasIdle) PlayBirdSounds(birdData.idle.Get(), true);
}

void BirdController::SetBirdsRotation() {
    transform()->SetEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360))});
}

void BirdController::PlayBirdSounds(engine::AudioClip* clip, bool isLoop) {
    if (!birdData.audioSource || !clip) return;
    birdData.audioSource->SetClip(clip);
    birdData.audioSource->SetLoop(isLoop);
    birdData.audioSource->Play();
}

void BirdController::PlayBirdSpineOnGameCompletion() {
    if (!isSpinePlayed) BirdFlySpine();
}

void BirdController::BirdFlySpine() {
    if (isSpinePlayed) return;
    // Set before the sound and the tween start, so a completion event that arrives in mid-flight
    // finds it true and starts no second tween.
    isSpinePlayed = true;
    PlayBirdSounds(birdData.flying.Get(), false);
    if (referanceBird && referanceBird->valid() && !birdData.flySpine.empty())
        if (engine::TrackEntry* fly = referanceBird->animationState().SetAnimation(0, birdData.flySpine, true))
            fly->mixDuration = kFlyMixSeconds;
    engine::Vector3 target = GetTergetPosition();
    // The target comes in world space but DOLocalMove works in the parent's space. With an
    // unrotated, unscaled parent at (3, 0, 0), a world target of (10, 2, 0) becomes (7, 2, 0).
    // Without a parent the two spaces are the same.
    if (engine::Transform* parent = transform()->parent()) target = parent->InverseTransformPoint(target);
    // The conversion can bring back a depth when the parent is off z = 0 or tilted, so z is
    // flattened again in local space.
    target.z = 0.0f;
    engine::Ref<BirdController> self(this);
    tweener = engine::DOLocalMove(transform(), target, birdData.flyDuration);
    tweener->SetEase(engine::Ease::Linear)->OnComplete([self] {
        BirdController* bird = self.Get();
        if (!bird) return;
        // Counting comes before Destroy, and the self check above skips both when the bird has
        // gone before the tween completes.
        if (ScratchGame* game = ScratchGame::Instance()) ++game->birdsSpineCompletionCount;
        if (bird->tweener) bird->tweener->Kill();
        bird->tweener.reset();
        engine::Object::Destroy(bird->gameObject());
    });
}

engine::Vector3 BirdController::GetTergetPosition() const {
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 ahead = position + transform()->forward() * kFlightLength;
    return {ahead.x, ahead.y, 0.0f};
}

void BirdController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("birdData", birdData);
    visitor.Field("referanceBird", referanceBird);
    visitor.Field("isSpinePlayed", isSpinePlayed);
}

}  // namespace ZQD::NamesOfAllah
