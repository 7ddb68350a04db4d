/*
 * Turns an empty place into a living one and reports it to the stage. EnableSpine raises the
 * stage's count, swaps the empty sprite for the skeleton and lastly lets the stage move on to the
 * next picture; PlaySpine answers the stage's event later. The subscription outlasts hiding and
 * ends with the object.
 */
#include "names_game/JunglePuzzleIndex.h"

#include "names_game/PuzzleAudioManager.h"
#include "names_game/StageTwoManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void JunglePuzzleIndex::OnEnable() {
    // Being enabled again drops the old subscription first; otherwise one event would run
    // PlaySpine twice.
    if (subscribed_) StageTwoManager::PlayJungleSpines.Remove(token_);
    // The handler holds a Ref and checks it on each call, so it does not rely on a bare pointer to
    // this place.
    engine::Ref<JunglePuzzleIndex> self(this);
    token_ = StageTwoManager::PlayJungleSpines.Add([self] {
        if (JunglePuzzleIndex* alive = self.Get()) alive->PlaySpine();
    });
    subscribed_ = true;
}

void JunglePuzzleIndex::OnDestroy() {
    if (subscribed_) StageTwoManager::PlayJungleSpines.Remove(token_);
    subscribed_ = false;
}

void JunglePuzzleIndex::EnableSpine() {
    StageTwoManager* stage = StageTwoManager::Instance();
    int placed = 0;
    if (stage) {
        placed = stage->CompletedPuzzlePieces() + 1;
        stage->SetCompletedPuzzlePieces(placed);
    }
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) {
        sounds->CorrentPlacementSFX();
        // Pictures 2, 4 and 6 earn praise, 1, 3 and 5 just the drop sound. The test for more than
        // 0 matters without a stage: placed is then 0, which is even too.
        if (placed % 2 == 0 && placed > 0) sounds->PlayCorrentPlacementSound();
    }
    // Fading to 0 in no time hides the sprite but keeps the object active.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, 0.0f, 0.0f)->SetEase(engine::Ease::Linear);
    if (targetSpine) targetSpine->gameObject()->SetActive(true);
    if (stage) stage->RemoveDataFromList();
}

void JunglePuzzleIndex::PlaySpine() {
    if (!targetSpine) return;
    // Track 1 plays on top of whatever track 0 holds instead of replacing it.
    if (targetSpine->valid() && !spineName.empty()) targetSpine->animationState().SetAnimation(1, spineName, true);
    if (auto* source = targetSpine->gameObject()->GetComponent<engine::AudioSource>()) source->Play();
}

void JunglePuzzleIndex::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("myIndex", myIndex);
    visitor.Field("targetSpine", targetSpine);
    visitor.Field("spineName", spineName);
}

}  // namespace ZQD::NamesOfAllah
