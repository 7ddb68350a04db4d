/*
 * Follows the kit's hooks through a puzzle: the start clears the solved flag, a drag saves a
 * piece's look and its end puts it back, a placed piece takes a fixed look, and the solution is
 * stored and then written to the child's profile. Most hooks also raise an event for scene
 * listeners. SetLook recolours the pieces and the picture hint alike. The selected catalog bundle
 * is shared static state that supplies the scene name for the profile key.
 */
#include "minigames/JigsawPuzzleScene.h"

#include <cmath>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/UserState.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "minigames/LevelManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/jigsaw/JigsawPiece.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

// "_LightUp" and "_Color" of a piece, as its renderer shows them.
void SetLook(engine::SpriteRenderer* renderer, float lightUp, float grey) {
    if (!renderer) return;
    renderer->SetBrightness(lightUp);
    // The alpha is read back so that a faded piece keeps its transparency; only the grey changes.
    const float alpha = renderer->color().a;
    renderer->SetColor(engine::Color(grey, grey, grey, alpha));
}

}  // namespace

std::string JigsawPuzzleScene::LevelKey(const std::string& sceneName, int pieces) {
    // Scene name "Farm" with 12 pieces gives "Farm12", so each size of one picture has its own
    // key.
    return sceneName + std::to_string(pieces);
}

void JigsawPuzzleScene::Start() {
    JigsawPuzzle::Start();
    if (GenerateImageHint) MakeImageHint();
}

void JigsawPuzzleScene::MakeImageHint() {
    // A hint assigned in the scene or made earlier is kept, and without an image there is nothing
    // to show.
    if (imageHint || !image) return;
    engine::GameObject* hint = engine::GameObject::Create("PuzzleImageHint");
    hint->transform()->SetParent(transform(), false);
    hint->transform()->SetLocalPosition({0, 0, 0.5f});
    hint->transform()->SetLocalScale({1, 1, 1});
    auto* renderer = hint->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(image->wholeSprite());
    // Behind every piece, and scaled from the texture's own 100 pixels a unit to the board's.
    renderer->SetSortingOrder(pieceSortingOrder - 10);
    // At 50 pixels a unit the hint is scaled by 100 / 50 = 2. A value of zero cannot be divided
    // by, so the scale then stays 1.
    if (pixelsPerUnit > 0.0f) hint->transform()->SetLocalScale({100.0f / pixelsPerUnit, 100.0f / pixelsPerUnit, 1});
    SetLook(renderer, kPlacedLightUp, kPlacedColor);
    imageHint = hint;
}

void JigsawPuzzleScene::ShowImageHint(bool show) {
    if (imageHint) imageHint->SetActive(show);
}

void JigsawPuzzleScene::SetImageHIntMatContrast(float value) {
    if (sampleImage) sampleImage->SetContrast(value);
}

// ---- the kit's hooks ----

void JigsawPuzzleScene::PuzzleInit() { OnPuzzleInit.Invoke(); }

void JigsawPuzzleScene::PuzzleStart() {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (bundle && bundle->ClassType() == BundleType::Games && LevelManager::instance)
        LevelManager::instance->setJigsawLevel(bundle);
    // Cleared before the event, so listeners already read solved() as false; moves() and time()
    // keep the last solution's values until the next one.
    _solved = false;
    OnPuzzleStart.Invoke();
}

void JigsawPuzzleScene::ActivatePiece(engine::JigsawPiece* piece) {
    engine::SpriteRenderer* renderer = piece->renderer();
    if (!renderer) return;
    // Both values must be read before SetLook overwrites them. One saved look serves the whole
    // puzzle, so a drag has to end in DeactivatePiece before another begins. Red stands for the
    // grey, as SetLook gives the three colour channels the same value.
    _LightUp = renderer->brightness();
    _Color = renderer->color().r;
    SetLook(renderer, kDragLightUp, kDragColor);
}

void JigsawPuzzleScene::DeactivatePiece(engine::JigsawPiece* piece) { SetLook(piece->renderer(), _LightUp, _Color); }

void JigsawPuzzleScene::PiecePlaced(engine::JigsawPiece* piece) {
    SetLook(piece->renderer(), kPlacedLightUp, kPlacedColor);
    OnPiecePlace.Invoke();
    OnPiecePlaceTransform.Invoke(piece->transform());
}

void JigsawPuzzleScene::PuzzleSolved(int moves, float seconds) {
    // The results are stored before the event so that listeners can read them; the profile is
    // written after they have run.
    _solved = true;
    _moves = moves;
    _time = seconds;
    OnPuzzleSolved.Invoke();
    RecordSolvedSize();
}

void JigsawPuzzleScene::RecordSolvedSize() {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        engine::Debug::Log("JigsawPuzzleScene: no selected content; the solved size is not recorded");
        return;
    }
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) {
        engine::Debug::Log("JigsawPuzzleScene: no current child profile; the solved size is not recorded");
        return;
    }
    // A profile may have no state or level map yet, so both are created on first use.
    if (!profile->UserState) profile->UserState.emplace();
    auto& levels = profile->UserState->JigsawPuzzle_Level;
    if (!levels) levels.emplace();
    const int pieces = PieceCount();
    const std::string key = LevelKey(bundle->customData.GetSceneName(), pieces);
    if (levels->count(key)) return;
    levels->emplace(key, pieces);
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void JigsawPuzzleScene::Fields(engine::FieldVisitor& visitor) {
    JigsawPuzzle::Fields(visitor);
    visitor.Field("GenerateImageHint", GenerateImageHint);
    visitor.Field("imageHint", imageHint);
    visitor.Field("OnPiecePlace", OnPiecePlace);
    visitor.Field("OnPiecePlaceTransform", OnPiecePlaceTransform);
}

void JigsawPuzzleScene::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<JigsawPuzzleScene>("ShowImageHint", &JigsawPuzzleScene::ShowImageHint) &&
        engine::MethodRegistry::Register<JigsawPuzzleScene>("SetImageHIntMatContrast",
                                                            &JigsawPuzzleScene::SetImageHIntMatContrast);
    (void)registered;
}
