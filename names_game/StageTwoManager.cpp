/*
 * Runs the box as a stack. Prepare fills refList once, its last entry is the picture on show,
 * SpawnPuzzlePiece builds the piece for that entry, and RemoveDataFromList pops it and spawns the
 * next. The image getters read the same last entry, so they describe the piece in the box until
 * the pop. An empty list means the stage is finished, and the spawn then runs the ending instead.
 */
#include "names_game/StageTwoManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "names_game/GameManager.h"
#include "names_game/JunglePuzzleDragController.h"
#include "names_game/JunglePuzzleIndex.h"
#include "names_game/NamesListShuffle.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/Instantiate.h"

namespace ZQD::NamesOfAllah {

void StageTwoManager::StageTwoImages::Fields(engine::FieldVisitor& visitor) {
    engine::SpriteRefAccess::Visit(visitor, "spineImage", spineImage);
    visitor.Field("imageSize", imageSize);
    visitor.Field("sizeInBox", sizeInBox);
    visitor.Field("index", index);
}

// ---- life cycle ----

void StageTwoManager::Start() { Prepare(); }

// Runs once, from Start or from the first spawn, whichever comes first. A second run would refill
// refList and bring back pictures already placed.
void StageTwoManager::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // The shuffle returns a reference, so this assignment copies the list; later pops shorten
    // refList and leave stageTwoImages whole.
    refList = ShuffelImagesList(stageTwoImages);
    KeepPicturesWithAPlace();
    triggerQueries_.Acquire();
}

void StageTwoManager::OnDestroy() {
    triggerQueries_.Release();
    ZQD::Singleton<StageTwoManager>::OnDestroy();
}

// Must run after refList is filled. With pictures 4, 7 and 9 and places 9 and 4, picture 7 is
// dropped and the others keep their shuffled order.
void StageTwoManager::KeepPicturesWithAPlace() {
    std::vector<int> places;
    // The search starts at the root, so places outside this object's own children are found, and
    // it includes inactive objects, so a place that is still hidden counts.
    for (auto* place : transform()->root()->gameObject()->GetComponentsInChildren<JunglePuzzleIndex>(true))
        places.push_back(place->GetIndex());
    std::erase_if(refList, [&](const StageTwoImages& picture) {
        if (std::find(places.begin(), places.end(), picture.index) != places.end()) return false;
        engine::Debug::LogError(
            fmt::format("StageTwoManager: picture {} has no place in the jungle; it is left out", picture.index));
        return true;
    });
}

// ---- the box ----

void StageTwoManager::SpawnPuzzlePiece() {
    // Called before the stage's first frame (it was shown this frame), the pictures are laid out now.
    Prepare();
    PuzzleAnimationsManager* animations = PuzzleAnimationsManager::Instance();
    // The first call also lands here when no picture was set up or none has a place, and the stage
    // then completes at once.
    if (refList.empty()) {
        if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance())
            sounds->PlaySound(sounds->stageTwoCompletionVO.Get());
        if (animations) animations->DisablePuzzleBox();
        DisableBranches();
        PlayPlantsSpine();
        PlayJungleSpines.Invoke();
        if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
        return;
    }
    if (!junglePuzzlePiece) {
        engine::Debug::LogError("StageTwoManager: no picture template; the stage cannot go on");
        return;
    }
    // A reference into refList: the list must not change before the last use of picture below.
    const StageTwoImages& picture = refList.back();
    refObject = engine::Ref<JunglePuzzleDragController>(
        engine::Instantiate(junglePuzzlePiece.Get(), puzzlePieceParent.Get(), false));
    if (!refObject) return;
    refObject->SetPuzzlePieceData(picture.spineImage.Get(), picture.index);
    const engine::Vector2 box = GetBoxPosition();
    // Without a start point the piece begins at the box itself, so it does not travel.
    const engine::Vector2 from = boxImgInitialPosition ? engine::Vector2(boxImgInitialPosition->position().x,
                                                                         boxImgInitialPosition->position().y)
                                                       : box;
    PuzzleAnimationsManager::SetScaleAndPlayPopOutAnim(refObject->transform(), from, box, picture.sizeInBox, 0.0f);
    // The size is in the piece's local units and its scale applies on top: a 2 by 3 sprite at
    // scale 0.5 covers 1 by 1.5 under an unscaled parent. Without a sprite the collider keeps its
    // default size.
    auto* collider = refObject->gameObject()->AddComponent<engine::BoxCollider2D>();
    if (auto* renderer = refObject->GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite()) {
        const engine::Bounds bounds = renderer->sprite()->bounds();
        collider->SetSize({bounds.size().x, bounds.size().y});
    }
    collider->SetIsTrigger(true);
    // Trigger messages need a body on at least one of the two objects; a kinematic one gives that
    // without letting gravity pull the piece away.
    if (!refObject->GetComponent<engine::Rigidbody2D>())
        refObject->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

// Takes off the picture now in the box and brings the next, or the ending after the last one. The
// early return keeps an extra call on an empty list from running the ending again.
void StageTwoManager::RemoveDataFromList() {
    if (refList.empty()) return;
    refList.pop_back();
    SpawnPuzzlePiece();
}

// With no picture left the sprite is null and the size is 1 by 1, so a caller must check the
// sprite before using it.
std::pair<engine::Sprite*, engine::Vector2> StageTwoManager::GetImageDataOnDrag() const {
    if (refList.empty()) return {nullptr, {1.0f, 1.0f}};
    return {refList.back().spineImage.Get(), refList.back().imageSize};
}

std::pair<engine::Sprite*, engine::Vector2> StageTwoManager::GetImageDataOnBox() const {
    if (refList.empty()) return {nullptr, {1.0f, 1.0f}};
    return {refList.back().spineImage.Get(), refList.back().sizeInBox};
}

engine::Vector2 StageTwoManager::GetBoxPosition() const {
    if (!boxImgFinalPosition) return {};
    const engine::Vector3 position = boxImgFinalPosition->position();
    return {position.x, position.y};
}

// ---- the end ----

void StageTwoManager::DisableBranches() {
    for (auto& branch : branches)
        if (branch) branch->SetActive(false);
}

// Track 1 lies over track 0, so an animation already running there goes on underneath. An empty
// plantsSpine leaves the plants as they are.
void StageTwoManager::PlayPlantsSpine() {
    for (auto& plant : plants)
        if (plant && plant->valid() && !plantsSpine.empty()) plant->animationState().SetAnimation(1, plantsSpine, true);
}

void StageTwoManager::PrintShuffledList() const {
    for (const StageTwoImages& picture : refList) engine::Debug::Log(fmt::format("index= {0}", picture.index));
}

std::vector<StageTwoManager::StageTwoImages>& StageTwoManager::ShuffelImagesList(std::vector<StageTwoImages>& list) {
    return ShuffleNamesList(list);
}

// refList and refObject are not visited, because Prepare and SpawnPuzzlePiece fill them while the
// stage runs.
void StageTwoManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<StageTwoManager>::Fields(visitor);
    visitor.Field("plants", plants);
    visitor.Field("stageTwoImages", stageTwoImages);
    visitor.Field("boxImgInitialPosition", boxImgInitialPosition);
    visitor.Field("boxImgFinalPosition", boxImgFinalPosition);
    visitor.Field("junglePuzzlePiece", junglePuzzlePiece);
    visitor.Field("puzzlePieceParent", puzzlePieceParent);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("plantsSpine", plantsSpine);
    visitor.Field("branches", branches);
    visitor.Field("offSet", offSet);
}

}  // namespace ZQD::NamesOfAllah
