/*
 * Shows or clears the drawn path cell by cell and hides the branches of a junction that were not
 * chosen. The state is spread over the cells: an activated junction writes myCorner and
 * cornerPathIndex into its branch cells, and a branch cell reports back through them to
 * UpdateActivePath. A junction must therefore be activated before its branch cells for any hiding
 * to happen.
 */
#include "names_game/PathController.h"

#include "names_game/MazeSoundsManager.h"
#include "names_game/TitleLetters.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void PathControllerWrapper::Fields(engine::FieldVisitor& visitor) { visitor.Field("path", path); }

void PathController::Activate(bool activate) {
    if (!gameObject()->activeSelf()) return;
    SetSprite(activate);
    // This must be set before the junction is told, because UpdateActivePath passes over active
    // cells. The cell that triggers it thus keeps its own flag, and the inactive cells of its
    // branch are updated.
    IsActive = activate;
    if (activate) {
        // A junction can itself lie in the branch of another, so it claims its own branches and
        // then also reports to the junction before it.
        AssignCorners();
        if (PathController* corner = myCorner.Get()) corner->UpdateActivePath(cornerPathIndex);
    } else if (isCorner) {
        EnableAllPaths();
    } else {
        myCorner = {};
    }
}

void PathController::AssignCorners() {
    if (!isCorner) return;
    // k is the branch number the cell later hands back to UpdateActivePath. A cell listed by
    // several junctions belongs to the one activated last.
    for (std::size_t k = 0; k < cornerPaths.size(); ++k)
        for (auto& cell : cornerPaths[k].path)
            if (cell) cell->AssignCorner(this, static_cast<int>(k));
}

void PathController::AssignCorner(PathController* corner, int index) {
    myCorner = engine::Ref<PathController>(corner);
    cornerPathIndex = index;
}

void PathController::UpdateActivePath(int index) {
    // Say a junction has branches 0 and 1. Entering 0 first finds no mark in 1, so the inactive
    // cells of 0 are marked and those of 1 are unmarked and hidden. If 1 is entered while 0 still
    // holds a mark, visibility switches to 1 but the marks stay as they were.
    bool otherBranchTakenFirst = false;
    for (std::size_t i = 0; i < cornerPaths.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        for (auto& cell : cornerPaths[i].path)
            if (cell && cell->IsUserPath) otherBranchTakenFirst = true;
    }
    for (std::size_t i = 0; i < cornerPaths.size(); ++i) {
        const bool taken = static_cast<int>(i) == index;
        for (auto& cell : cornerPaths[i].path) {
            if (!cell || cell->IsActive) continue;
            cell->gameObject()->SetActive(taken);
            if (!otherBranchTakenFirst) cell->IsUserPath = taken;
        }
    }
}

bool PathController::AreAllCornerPathsUserPaths() const {
    if (cornerPaths.empty()) return false;
    for (const auto& branch : cornerPaths) {
        bool held = false;
        // One cell that is both marked and on the path is enough to hold a branch; a single branch
        // without one makes the whole answer false.
        for (const auto& cell : branch.path)
            if (cell && cell->IsUserPath && cell->IsActive) held = true;
        if (!held) return false;
    }
    return true;
}

void PathController::EnableAllPaths() {
    if (cornerPaths.empty()) return;
    if (AreAllCornerPathsUserPaths()) {
        for (auto& branch : cornerPaths)
            for (auto& cell : branch.path) {
                if (!cell) continue;
                // The flags are written directly instead of through Activate(false), so a junction
                // among these cells does not reopen its own branches, and myCorner is kept.
                cell->IsActive = false;
                cell->IsUserPath = false;
                cell->gameObject()->SetActive(false);
                cell->SetSprite(false);
            }
        return;
    }
    for (auto& branch : cornerPaths)
        for (auto& cell : branch.path) {
            if (!cell) continue;
            // Leaves this branch only; the next one is still handled. For hidden, active, hidden
            // cells, the first is shown again and the third stays hidden.
            if (cell->IsActive) break;
            if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
        }
}

void PathController::SetSprite(bool isActive) {
    if (transform()->childCount() > 0)
        if (auto* sprite = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
            engine::DOFade(sprite, isActive ? 1.0f : 0.0f, 0.0f)->SetEase(engine::Ease::Linear);
    if (auto* title = GetComponent<TopLettersAnimationController>()) title->SetTitleFade(isActive);
    // The sound is requested for hiding as well as showing, once per cell, so resetting six cells
    // asks for it six times.
    if (MazeSoundsManager* sounds = MazeSoundsManager::Instance()) sounds->PlayPathDrawSFX();
}

void PathController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("previouseNodes", previouseNodes);
    visitor.Field("isCorner", isCorner);
    visitor.Field("myCorner", myCorner);
    visitor.Field("cornerPathIndex", cornerPathIndex);
    visitor.Field("cornerPaths", cornerPaths);
    visitor.Field("CellIndex", CellIndex);
    visitor.Field("IsActive", IsActive);
    visitor.Field("IsUserPath", IsUserPath);
}

}  // namespace ZQD::NamesOfAllah
