/*
 * Turns pointer samples into a stack of path cells and settles the outcome of the drawing. Start
 * numbers the cells and launches the letters' intro, whose callback sets
 * isLettersAnimationComplete; until then Update returns at once. Each held sample goes through
 * CheckStartingTouch, which may set canDrawPath, and then MoveLogic, which changes stackOfPath or
 * clears the flag, while OnUpdatedStack reports the new size. At the end point GameCompletionEvent
 * fires first and CheckGameCompletion follows after a delay, so the listeners have their turn
 * before the letters are judged.
 */
#include "names_game/MazeCellsIndexManager.h"

#include <algorithm>
#include <string>

#include "framework/MPInput.h"
#include "names_game/MazeAnimationsManager.h"
#include "names_game/MazeDemoSelection.h"
#include "names_game/MazeGamePlay.h"
#include "names_game/MazeSoundsManager.h"
#include "names_game/MazeTutorialHand.h"
#include "names_game/PathController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace ZQD::NamesOfAllah {

// ---- life cycle ----

void MazeCellsIndexManager::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    // Held until OnDestroy releases it; the two calls have to stay paired.
    triggerQueries_.Acquire();
    // CheckStartingTouch and RemoveIndexFromStack recognise a cell by this number, so it must be
    // unique. It follows the child order: the third child gets 3, and a child without a
    // PathController leaves a gap.
    if (path)
        for (int i = 0; i < path->childCount(); ++i)
            if (auto* cell = path->GetChild(i)->gameObject()->GetComponent<PathController>()) cell->CellIndex = i + 1;
    MazeAnimationsManager* animations = MazeAnimationsManager::Instance();
    if (!animations) {
        engine::Debug::LogError("MazeCellsIndexManager: the maze has no animations manager; it takes input at once");
        // No intro means no callback, and without this line Update would go on returning at its
        // first test.
        isLettersAnimationComplete = true;
        return;
    }
    // The callback holds a Ref instead of this, so it does nothing if the maze is destroyed before
    // the letters land.
    engine::Ref<MazeCellsIndexManager> self(this);
    StartCoroutine(animations->PlayMazeGameStartAnimation([self] {
        if (MazeCellsIndexManager* maze = self.Get()) maze->isLettersAnimationComplete = true;
    }));
}

void MazeCellsIndexManager::OnDestroy() {
    triggerQueries_.Release();
    // The event is static and outlives this copy, so its listeners are dropped here.
    OnUpdatedStack.Clear();
    ZQD::Singleton<MazeCellsIndexManager>::OnDestroy();
}

// ---- per frame ----

void MazeCellsIndexManager::Update() {
    if (!isLettersAnimationComplete) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    }
    const engine::Vector2 pointer = MPInput::GetTouchLocation();
    const engine::Vector3 screen{pointer.x, pointer.y, 0.0f};
    if (!isGameOver) {
        // The press frame only tries to start drawing. It leaves lastMousePos alone, so the first
        // held frame of the stroke takes the single-sample branch below.
        if (MPInput::GetTouchBegan()) {
            CheckStartingTouch(screen);
        } else if (MPInput::GetTouched()) {
            // A zero vector stands for no previous position in this stroke. Interpolating from it
            // would draw a line from the screen origin to the finger.
            if (lastMousePos.SqrMagnitude() < 1e-10f) {
                Sample(screen);
            } else {
                for (const engine::Vector3& point : GeneratePoints(lastMousePos, screen, kSamplesPerFrame)) {
                    Sample(point);
                    // The end point ends this copy's input: the rest of the stroke is not applied.
                    if (!isLettersAnimationComplete) break;
                }
            }
            lastMousePos = screen;
        }
    }
    // Stands outside the isGameOver test so that a release is still handled after the game is
    // over. Lifting keeps stackOfPath, so the next stroke can go on from the last cell.
    if (MPInput::GetTouchEnded()) {
        canDrawPath = false;
        lastMousePos = engine::Vector3();
    }
}

void MazeCellsIndexManager::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) GameCompletionEvent.Invoke();
}

// The start check goes first so that the sample which starts or resumes drawing is also applied to
// the path.
void MazeCellsIndexManager::Sample(engine::Vector3 screenPoint) {
    CheckStartingTouch(screenPoint);
    MoveLogic(screenPoint);
}

std::vector<engine::Vector3> MazeCellsIndexManager::GeneratePoints(engine::Vector3 from, engine::Vector3 to,
                                                                   int chunkAmount) {
    std::vector<engine::Vector3> points;
    // Also keeps the division below from a zero divisor; the caller's loop then has nothing to
    // sample.
    if (chunkAmount <= 0) {
        engine::Debug::LogError("chunkAmount Distance must be > 0 instead of " + std::to_string(chunkAmount));
        return points;
    }
    points.reserve(static_cast<std::size_t>(chunkAmount));
    for (int i = 0; i < chunkAmount; ++i) {
        // Half a step of offset puts t at 0.025, 0.075 and so on up to 0.975 for 20 pieces. From x
        // 100 to x 300 the samples fall at 105, 115, up to 295, and the spacing runs on evenly
        // into the next frame when the speed holds.
        const float t = std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(chunkAmount), 0.0f, 1.0f);
        points.push_back(from + (to - from) * t);
    }
    return points;
}

// ---- drawing ----

engine::Camera* MazeCellsIndexManager::Camera() const { return mainCamera ? mainCamera.Get() : engine::Camera::main(); }

// Without a camera the screen point comes back unchanged.
engine::Vector3 MazeCellsIndexManager::ToWorld(engine::Vector3 screenPoint) const {
    engine::Camera* camera = Camera();
    return camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}) : screenPoint;
}

// Null means either an empty path or a last cell that no longer exists, so callers that must tell
// these apart test stackOfPath themselves.
PathController* MazeCellsIndexManager::Top() const { return stackOfPath.empty() ? nullptr : stackOfPath.back().Get(); }

void MazeCellsIndexManager::CheckStartingTouch(engine::Vector3 screenPoint) {
    if (canDrawPath) return;
    const engine::Vector3 world = ToWorld(screenPoint);
    engine::Collider2D* collider = engine::Physics2D::OverlapPoint({world.x, world.y}, pathLayer);
    if (!collider) return;
    bool starts = false;
    // With a path drawn, the start point no longer starts anything: only the last cell does. The
    // start point itself is never pushed, since MoveLogic stacks only MazePath cells.
    if (stackOfPath.empty()) {
        starts = collider->CompareTag("StartingPoint");
    } else if (PathController* top = Top()) {
        auto* cell = collider->GetComponent<PathController>();
        starts = cell && cell->CellIndex == top->CellIndex;
    }
    if (!starts) return;
    canDrawPath = true;
    if (tutorial) tutorial->Stop();
}

// Applies one sample according to the tag of the collider under it. Nothing changes unless
// canDrawPath is set, so a finger that has not touched the start or the last cell can cross the
// maze without effect.
void MazeCellsIndexManager::MoveLogic(engine::Vector3 screenPoint) {
    engine::Camera* camera = Camera();
    if (!camera) return;
    const engine::Vector3 origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(origin, camera->transform()->forward(),
                                                                           engine::Physics2D::kInfinity, pathLayer);
    if (!hit || !canDrawPath) return;
    engine::GameObject* object = hit.collider->gameObject();
    const std::string& tag = object->tag();
    if (tag == "Obstracle") {
        // Only the flag falls; the path stays. A later sample over the last cell sets the flag
        // again through CheckStartingTouch.
        canDrawPath = false;
    } else if (tag == "MazePath") {
        auto* cell = object->GetComponent<PathController>();
        if (!cell) {
            // Reported once per maze, because a finger resting on such a cell would otherwise log
            // up to 20 times a frame.
            if (!warnedCellWithoutController_)
                engine::Debug::LogError("MazeCellsIndexManager: the cell \"" + object->name() +
                                        "\" has no PathController; the finger passes over it");
            warnedCellWithoutController_ = true;
            return;
        }
        // Resting on the last cell also lands in the first branch, where the removal stops at
        // once, so repeated samples of one cell change nothing.
        if (IsAlreadyExists(cell)) {
            RemoveIndexFromStack(cell->CellIndex);
        } else {
            stackOfPath.emplace_back(cell);
            // Listeners get a size that already counts the new cell, but they run before the cell
            // is activated.
            OnUpdatedStack.Invoke(PathSize());
            cell->Activate(true);
        }
        // Placed after both branches so that a corner reached by stepping back gets it as well as
        // a new one.
        if (cell->isCorner) cell->EnableAllPaths();
    } else if (tag == "StartingPoint") {
        // Clears only while drawing is on, so the finger must come back along a live stroke. The
        // flag stays set, and the same stroke can begin a new path.
        if (!stackOfPath.empty()) ResetMazeGame();
    } else if (tag == "EndPoint") {
        // Cleared before anything else, since the sampling loop in Update tests it to drop the
        // rest of the stroke.
        isLettersAnimationComplete = false;
        // Keeps the event and the delayed check to one time per copy, even if MoveLogic is called
        // again.
        if (isGameCompleted) return;
        isGameCompleted = true;
        GameCompletionEvent.Invoke();
        Invoke("CheckGameCompletion", kCheckDelaySeconds);
    }
}

bool MazeCellsIndexManager::IsAlreadyExists(const PathController* cell) const {
    return !stackOfPath.empty() && std::any_of(stackOfPath.begin(), stackOfPath.end(),
                                               [&](const engine::Ref<PathController>& c) { return c.Get() == cell; });
}

// Pops from the back until the given cell is on top and leaves that cell active: with 3, 4, 5, 6
// drawn, index 4 removes 6 and then 5. An index that is not on the path would empty it, so
// MoveLogic asks IsAlreadyExists first. A cell that no longer exists is popped too and logged as
// 0.
void MazeCellsIndexManager::RemoveIndexFromStack(int index) {
    while (!stackOfPath.empty()) {
        PathController* top = Top();
        if (top && top->CellIndex == index) return;
        engine::Debug::Log("YV removed " + std::to_string(top ? top->CellIndex : 0));
        if (top) top->Activate(false);
        stackOfPath.pop_back();
        OnUpdatedStack.Invoke(PathSize());
    }
}

// Reports a single size of 0 at the end, unlike RemoveIndexFromStack, which reports after each
// pop; the report comes even if the path was already empty.
void MazeCellsIndexManager::ResetMazeGame() {
    while (!stackOfPath.empty()) {
        if (PathController* top = Top()) top->Activate(false);
        stackOfPath.pop_back();
    }
    OnUpdatedStack.Invoke(0);
}

// Leaves isGameCompleted and isLettersAnimationComplete as they are, so a maze whose end point has
// been reached does not take input again through this call.
void MazeCellsIndexManager::ResetMaze() {
    ResetMazeGame();
    IsGameOverCheck(false);
}

void MazeCellsIndexManager::PlayPathShowAnim(bool enable, PathController* cell) {
    if (cell) cell->Activate(enable);
}

// Sets the state rather than testing it. While it is true Update takes no samples, though the R
// key and the release are still handled.
void MazeCellsIndexManager::IsGameOverCheck(bool isOver) {
    isGameOver = isOver;
    engine::Debug::Log(std::string("Is game over= ") + (isOver ? "True" : "False"));
}

// ---- outcome ----

void MazeCellsIndexManager::CheckGameCompletion() {
    MazeGamePlay* letters = MazeGamePlay::Instance();
    // A missing MazeGamePlay counts as wrong letters and leads to the replacement.
    if (letters && letters->IsCorrectLetters()) {
        if (MazeAnimationsManager* animations = MazeAnimationsManager::Instance())
            animations->PlayGameCompletionAnimation();
        return;
    }
    // Comes on top of the 0.1 s before this check, so the maze is replaced about 2.6 s after the
    // end point was reached.
    Invoke("ReplaceMaze", kReplaceDelaySeconds);
    if (MazeSoundsManager* sounds = MazeSoundsManager::Instance()) sounds->PlayGameFailVO();
}

void MazeCellsIndexManager::ReplaceMaze() {
    if (MazeDemoSelection* selection = MazeDemoSelection::Instance()) selection->RestartMazeGame();
}

// ---- fields ----

void MazeCellsIndexManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MazeCellsIndexManager>::Fields(visitor);
    visitor.Field("mazeAnimations", mazeAnimations);
    visitor.Field("path", path);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("pathLayer", pathLayer);
    visitor.Field("startPoint", startPoint);
    visitor.Field("endPoint", endPoint);
    visitor.Field("tutorial", tutorial);
}

// CheckGameCompletion and ReplaceMaze are also started by these names through Invoke above, so the
// strings in both places have to stay the same.
void MazeCellsIndexManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = MazeCellsIndexManager;
    static const bool registered = MethodRegistry::Register<T>("CheckGameCompletion", &T::CheckGameCompletion) &&
                                   MethodRegistry::Register<T>("ReplaceMaze", &T::ReplaceMaze) &&
                                   MethodRegistry::Register<T>("IsGameOverCheck", &T::IsGameOverCheck) &&
                                   MethodRegistry::Register<T>("CompleteGame", &T::CompleteGame) &&
                                   MethodRegistry::Register<T>("ResetMaze", &T::ResetMaze) &&
                                   MethodRegistry::Register<T>("ResetMazeGame", &T::ResetMazeGame);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
