#pragma once
// MazeCellsIndexManager: the drawing of one maze copy. The child draws a path with one finger from the
// start point ("StartingPoint") through the corridor cells ("MazePath") to the end point ("EndPoint");
// obstacles ("Obstracle") stop the finger.
//
// - First frame: multi-touch goes off (and stays off), 2D queries report trigger colliders while the
//   maze lives, the direct children of `path` are numbered from 1 (CellIndex) and the letters fly in
//   (MazeAnimationsManager). Until they have landed the maze takes no input.
// - Drawing starts on a press or drag sample over the start point with nothing drawn, or over the last
//   cell of the path. Each held frame is sampled at 20 points between the previous and the current pointer
//   position (the centres of 20 equal pieces), so a fast stroke skips no cell.
// - A new cell joins the path; a cell already on it pops every later cell (one "YV removed" line each).
//   The start point with a path drawn clears the whole path, every cell taken off the shown path, so
//   letters under an abandoned stroke never count. An obstacle stops drawing until the finger is back on
//   the last cell, without lifting.
// - The end point ends input for this copy, collects the letters on the path (GameCompletionEvent) and
//   0.1 s later checks them: right, the win of MazeAnimationsManager; wrong, the fail voice and, 2.5 s
//   later, a fresh copy of the same difficulty.
// - Key R reloads the scene while this copy takes input; key A (a developer shortcut) collects the
//   letters at any time without a check.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class MazeAnimationsManager;
class MazeTutorialHand;
class PathController;

class MazeCellsIndexManager : public ZQD::Singleton<MazeCellsIndexManager> {
public:
    static constexpr int kSamplesPerFrame = 20;
    static constexpr float kCheckDelaySeconds = 0.1f;
    static constexpr float kReplaceDelaySeconds = 2.5f;

    engine::Ref<MazeAnimationsManager> mazeAnimations;
    engine::Ref<engine::Transform> path;
    engine::Ref<engine::Camera> mainCamera;
    int pathLayer = ~0;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    engine::Ref<MazeTutorialHand> tutorial;
    std::vector<engine::Ref<PathController>> stackOfPath;  // the top (the cell drawn last) at the back
    static inline engine::Event<int> OnUpdatedStack;
    bool canDrawPath = false;
    bool isGameOver = false;
    bool isLettersAnimationComplete = false;
    bool isGameCompleted = false;
    static inline engine::Event<> GameCompletionEvent;
    engine::Vector3 lastMousePos;

    void CheckStartingTouch(engine::Vector3 screenPoint);
    void MoveLogic(engine::Vector3 screenPoint);
    static std::vector<engine::Vector3> GeneratePoints(engine::Vector3 from, engine::Vector3 to, int chunkAmount);
    bool IsAlreadyExists(const PathController* cell) const;
    void RemoveIndexFromStack(int index);
    void CheckGameCompletion();
    void ReplaceMaze();
    void IsGameOverCheck(bool isOver);
    int PathSize() const { return static_cast<int>(stackOfPath.size()); }
    int StackSize() const { return PathSize(); }
    void CompleteGame() { IsGameOverCheck(true); }
    void ResetMaze();
    void ResetMazeGame();
    void PlayPathShowAnim(bool enable, PathController* cell);
    bool CanPickLetter() const { return canDrawPath; }
    bool CanPlayLettersPickAnim() const { return canDrawPath; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Camera* Camera() const;
    engine::Vector3 ToWorld(engine::Vector3 screenPoint) const;
    PathController* Top() const;
    // One pointer sample: may start drawing, then applies it to the path.
    void Sample(engine::Vector3 screenPoint);

    engine::TriggerQueryRequest triggerQueries_;
    bool warnedCellWithoutController_ = false;
};

}  // namespace ZQD::NamesOfAllah
