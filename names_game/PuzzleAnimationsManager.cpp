/*
 * Leads the jungle puzzle from the finished board to the first piece of stage two. Tween
 * completions and routines form a chain: the completed picture appears and grows, is swapped for
 * the name, then shrinks and flies to the notebook, where OnNameInNotebook asks StageTwoManager
 * for a piece. CompletionImage is shared by these steps, so their order matters. A missing image
 * or panel leads straight on to the next step, since no tween would be there to report completion.
 */
#include "names_game/PuzzleAnimationsManager.h"

#include <fmt/format.h>

#include "names_game/PuzzleAudioManager.h"
#include "names_game/StageTwoManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void PuzzleAnimationsManager::Start() { SetPuzzleBoxPosition(); }

// Start needs stage two before EnablePuzzleStageTwo has activated secondStage, when the singleton
// may not exist yet, so the component is then searched for under that object. The result can still
// be null, and callers must test it.
StageTwoManager* PuzzleAnimationsManager::StageTwo() const {
    if (StageTwoManager* live = StageTwoManager::Instance()) return live;
    return secondStage ? secondStage->GetComponentInChildren<StageTwoManager>(true) : nullptr;
}

// ---- the finished board ----

void PuzzleAnimationsManager::PlayGameCompletionAnimtion(engine::GameObject* puzzlePieces) {
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance())
        sounds->PlaySound(sounds->stageOneCompletionVO.Get());
    // The lambdas below are defined in the reverse of their running order: faded, then cleared,
    // then grown. They hold Refs instead of raw pointers because the manager or the board may be
    // destroyed while a tween runs, and each use tests the Ref first.
    engine::Ref<PuzzleAnimationsManager> self(this);
    engine::Ref<engine::GameObject> board(puzzlePieces);
    auto faded = [self, board] {
        PuzzleAnimationsManager* manager = self.Get();
        if (!manager) return;
        auto grown = [self, board] {
            // The board goes only at the end of the chain, because the fades started by
            // FadePuzzlePieces work on the renderers of its children.
            if (board) engine::Object::Destroy(board.Get());
            if (PuzzleAnimationsManager* alive = self.Get())
                if (alive->gameObject()->activeInHierarchy()) alive->StartCoroutine(alive->EnablePuzzleStageTwo());
        };
        auto cleared = [self, grown] {
            PuzzleAnimationsManager* alive = self.Get();
            // With no picture to grow, the last step is called directly, so the board is still
            // removed and stage two still follows.
            if (!alive || !alive->CompletionImage) return grown();
            engine::DOScale(alive->CompletionImage->transform(), kGrowScale, kGrowSeconds)
                ->SetEase(engine::Ease::Linear)
                ->SetDelay(kGrowDelaySeconds)
                ->OnComplete(grown);
        };
        if (!manager->placementImage) return cleared();
        engine::DOFade(manager->placementImage.Get(), 0.0f, 0.0f)->SetEase(engine::Ease::Linear)->OnComplete(cleared);
    };
    if (!CompletionImage) return FadePuzzlePieces(puzzlePieces, faded);
    // The completed picture is made opaque before the pieces fade, so the board does not vanish
    // with nothing in its place.
    engine::DOFade(CompletionImage.Get(), 1.0f, 0.0f)->SetEase(engine::Ease::Linear)->OnComplete([self, board, faded] {
        if (PuzzleAnimationsManager* alive = self.Get()) alive->FadePuzzlePieces(board.Get(), faded);
    });
}

// Fades the direct children that have a sprite renderer. The callback is called as soon as the
// fades have been started, not from their completion, and also when puzzle is null, so the chain
// goes on either way.
void PuzzleAnimationsManager::FadePuzzlePieces(engine::GameObject* puzzle,
                                               const std::function<void()>& CompletionCallback) {
    if (puzzle) {
        engine::Transform* board = puzzle->transform();
        for (int i = 0; i < board->childCount(); ++i)
            if (auto* renderer = board->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>())
                engine::DOFade(renderer, 0.0f, 0.0f)->SetEase(engine::Ease::Linear);
    }
    if (CompletionCallback) CompletionCallback();
}

// ---- the name ----

engine::Routine PuzzleAnimationsManager::EnablePuzzleStageTwo() {
    co_await engine::WaitForSeconds{kStageTwoDelaySeconds};
    engine::Debug::Log("Jungle game is ready");
    if (secondStage) secondStage->SetActive(true);
    if (fadePanel) engine::DOFade(fadePanel.Get(), kPanelAlpha, kFadeSeconds)->SetEase(engine::Ease::Linear);
    if (CompletionImage) engine::DOFade(CompletionImage.Get(), 0.0f, kFadeSeconds)->SetEase(engine::Ease::Linear);
    // Lasts as long as the two fades just started, so the picture is transparent by the time its
    // sprite is exchanged below and the change is not seen.
    co_await engine::WaitForSeconds{kFadeSeconds};
    if (CompletionImage) {
        CompletionImage->gameObject()->SetActive(false);
        CompletionImage->SetSprite(newNameSprite.Get());
        CompletionImage->gameObject()->SetActive(true);
    }
    if (previousImage) engine::DOFade(previousImage.Get(), 0.0f, 0.0f)->SetEase(engine::Ease::Linear);
    co_await engine::NextFrame{};
    if (CompletionImage) engine::DOFade(CompletionImage.Get(), 1.0f, kFadeSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kPanelClearDelaySeconds};
    engine::Ref<PuzzleAnimationsManager> self(this);
    auto cleared = [self] {
        PuzzleAnimationsManager* alive = self.Get();
        if (!alive) return;
        if (alive->secondStage) alive->secondStage->SetActive(true);
        alive->PlayWordPlaceOnBookAnim();
    };
    // Without a panel there is no fade whose completion could call cleared, so it is called here
    // and the name still moves on.
    if (!fadePanel) {
        cleared();
        co_return;
    }
    engine::DOFade(fadePanel.Get(), 0.0f, kPanelClearSeconds)->SetEase(engine::Ease::Linear)->OnComplete(cleared);
}

void PuzzleAnimationsManager::PlayWordPlaceOnBookAnim() {
    if (CompletionImage)
        engine::DOScale(CompletionImage->transform(), kShrinkScale, kShrinkSeconds)->SetEase(engine::Ease::Linear);
    // The shrink above is not waited for; it runs alongside the delay before the flight. If this
    // object is inactive, the routine is left out and the name counts as arrived at once.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(PlayMoveWordIntoBookSFX());
    else
        OnNameInNotebook();
}

engine::Routine PuzzleAnimationsManager::PlayMoveWordIntoBookSFX() {
    co_await engine::WaitForSeconds{kFlightDelaySeconds};
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->MoveNmaeInsideTheBookSFX();
    // From here OnNameInNotebook is reached either directly, when there is no picture to move, or
    // on arrival of the flight, but not by both ways.
    if (!CompletionImage) {
        OnNameInNotebook();
        co_return;
    }
    // Without a parent the offset itself serves as the world position. With a parent at (3, 1, 0)
    // and an offset of (0.5, 1, 0), the target is (3.5, 2, 0).
    engine::Vector3 target = hardCodeOffSet;
    if (notebookEmptyParent) target = notebookEmptyParent->position() + hardCodeOffSet;
    engine::Ref<PuzzleAnimationsManager> self(this);
    engine::DOMove(CompletionImage->transform(), target, kFlightSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self] {
            if (PuzzleAnimationsManager* alive = self.Get()) alive->OnNameInNotebook();
        });
}

void PuzzleAnimationsManager::OnNameInNotebook() {
    StageTwoManager* stageTwo = StageTwo();
    if (puzzleBox) {
        puzzleBox->SetActive(true);
        // The camera of stage two is preferred, with the main camera as fallback. It serves only
        // the log line below; the steps after it run without a camera too.
        engine::Camera* camera = stageTwo && stageTwo->mainCamera ? stageTwo->mainCamera.Get() : engine::Camera::main();
        if (camera) {
            const engine::Vector3 viewport = camera->WorldToViewportPoint(puzzleBox->transform()->position());
            engine::Debug::Log(
                fmt::format("View Port Position= ({:.2f}, {:.2f}, {:.2f})", viewport.x, viewport.y, viewport.z));
        }
    }
    // The flying name is hidden in the same call that shows the notebook bearing it, so one
    // replaces the other without a gap.
    if (CompletionImage) CompletionImage->gameObject()->SetActive(false);
    if (notebookWithName) notebookWithName->gameObject()->SetActive(true);
    if (stageTwo)
        stageTwo->SpawnPuzzlePiece();
    else
        engine::Debug::LogError("PuzzleAnimationsManager: no stage two; the jungle puzzle stops after the name");
}

// ---- stage two's box and pictures ----

void PuzzleAnimationsManager::SetPuzzleBoxPosition() {
    StageTwoManager* stageTwo = StageTwo();
    // If any of these is missing, the box keeps the position it has in the scene.
    if (!puzzleBox || !stageTwo || !stageTwo->mainCamera) return;
    // Viewport coordinates are fractions of the camera's view, so (0.5, 0.5) aims at its centre
    // whatever the screen size.
    const engine::Vector3 world =
        stageTwo->mainCamera->ViewportToWorldPoint({boxTargetViewPortPos.x, boxTargetViewPortPos.y, 0.0f});
    // The box keeps its own depth, so it stays in front of the camera's near plane.
    const float depth = puzzleBox->transform()->position().z;
    puzzleBox->transform()->SetPosition({world.x, world.y, depth});
}

void PuzzleAnimationsManager::SetJunglePieceScale(engine::Transform* targetObject, engine::Vector2 targetScale) {
    if (!targetObject) return;
    // A tween of zero length is used as a setter here. The z scale becomes 0, as it does in
    // SetScaleAndPlayPopOutAnim.
    engine::DOScale(targetObject, engine::Vector3(targetScale.x, targetScale.y, 0.0f), 0.0f)
        ->SetEase(engine::Ease::Linear);
}

void PuzzleAnimationsManager::SetScaleAndPlayPopOutAnim(engine::Transform* targetObject,
                                                        engine::Vector2 /*initialPosition*/,
                                                        engine::Vector2 finalPosition, engine::Vector2 targetScale,
                                                        float /*duration*/) {
    if (!targetObject) return;
    // Position and scale are set directly, without a tween, so the piece is in place when the call
    // returns. Its depth becomes 0 whatever it was before.
    targetObject->SetPosition({finalPosition.x, finalPosition.y, 0.0f});
    targetObject->SetLocalScale({targetScale.x, targetScale.y, 0.0f});
}

void PuzzleAnimationsManager::DisablePuzzleBox() {
    if (puzzleBox) puzzleBox->SetActive(false);
}

void PuzzleAnimationsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<PuzzleAnimationsManager>::Fields(visitor);
    visitor.Field("placementImage", placementImage);
    visitor.Field("CompletionImage", CompletionImage);
    visitor.Field("jungleBG", jungleBG);
    visitor.Field("previousImage", previousImage);
    visitor.Field("fadePanel", fadePanel);
    visitor.Field("stageOne", stageOne);
    visitor.Field("secondStage", secondStage);
    engine::SpriteRefAccess::Visit(visitor, "newNameSprite", newNameSprite);
    visitor.Field("notebookEmptyParent", notebookEmptyParent);
    visitor.Field("notebookWithName", notebookWithName);
    visitor.Field("hardCodeOffSet", hardCodeOffSet);
    visitor.Field("puzzleBox", puzzleBox);
    visitor.Field("boxTargetViewPortPos", boxTargetViewPortPos);
}

}  // namespace ZQD::NamesOfAllah
