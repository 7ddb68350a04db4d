#pragma once
// PathController: one corridor cell of the maze. Its first child carries the sprite that shows the drawn
// path over the cell. A junction (isCorner) lists its branches in cornerPaths, each the cells leading away
// from it.
//
// - Activate(true) adds the cell to the shown path (path sprite on, a lit title letter, the draw sound),
//   tells a junction's branch cells which junction and branch they belong to, and, when this cell lies in
//   a junction's branch, lets the junction hide the untouched cells of its other branches.
// - Activate(false) takes the cell off the shown path: a junction shows its hidden branch cells again up to
//   the first cell on the path; any other cell forgets its junction until the junction joins the path
//   again, so backing out of a branch and entering it again hides nothing.
// - The first branch taken from a junction is remembered as the child's branch (IsUserPath).
// - A cell whose object is hidden ignores Activate.
// Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"

namespace ZQD::NamesOfAllah {

class PathController;

// The cells of one branch leading away from a junction.
struct PathControllerWrapper {
    std::vector<engine::Ref<PathController>> path;

    void Fields(engine::FieldVisitor& visitor);
};

class PathController : public engine::ScriptBehaviour {
public:
    PathController() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<PathController>> previouseNodes;
    bool isCorner = false;
    engine::Ref<PathController> myCorner;
    int cornerPathIndex = -1;
    std::vector<PathControllerWrapper> cornerPaths;
    int CellIndex = 0;
    bool IsActive = false;
    bool IsUserPath = false;

    void Activate(bool activate);
    void AssignCorners();
    void AssignCorner(PathController* corner, int index);
    void UpdateActivePath(int index);
    void EnableAllPaths();
    bool AreAllCornerPathsUserPaths() const;
    // Shows or hides the path sprite (alpha 1 or 0), lights or dims the cell's title letter and plays the
    // draw sound.
    void SetSprite(bool isActive);

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
