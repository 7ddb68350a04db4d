// Locking a draggable piece once its puzzle is solved.
#include <gtest/gtest.h>

#include "page/AutoDisableOnPuzzleComplete.h"
#include "page/Draggable.h"
#include "page/PuzzleAnswerCount.h"
#include "platform/engine/Debug.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/page/DragFixture.h"

namespace {

using Piece = pagetest::JournalPart;

// Checks that a piece's colliders follow the state of its puzzle each time the lock is asked. The
// piece raises ObjectInactive, the lock answers with EventPuzzle, and a listener there passes the
// puzzle to CheckIfPuzzleComplete, which switches the colliders. The lock needs a draggable on the
// same object.
class PuzzleLock : public pagetest::PuzzleFixture {};

TEST_F(PuzzleLock, APieceComingToRestAsksAndIsLockedOnlyWhileItsPuzzleIsSolved) {
    auto* piece = engine::GameObject::Create("Piece");
    auto* collider = piece->AddComponent<engine::BoxCollider2D>();
    auto* child = engine::GameObject::Create("Shadow");
    // The child has a collider of its own, so the test also shows that the lock reaches below the
    // piece.
    child->transform()->SetParent(piece->transform(), false);
    auto* childCollider = child->AddComponent<engine::BoxCollider2D>();
    auto* draggable = piece->AddComponent<Piece>();
    auto* lock = piece->AddComponent<AutoDisableOnPuzzleComplete>();
    auto* puzzle = engine::GameObject::Create("Puzzle")->AddComponent<PuzzleAnswerCount>();
    int asked = 0;
    // The lock is given its puzzle by this listener, so without one it would ask and nothing would
    // be checked.
    lock->EventPuzzle.AddListener([&] {
        ++asked;
        lock->CheckIfPuzzleComplete(puzzle);
    });

    draggable->ObjectInactive.Invoke();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(collider->enabled());
    // Setting the flag directly solves the puzzle without raising its events; the lock learns of
    // it only when asked again.
    puzzle->isCompleted = true;
    draggable->ObjectInactive.Invoke();
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(childCollider->enabled());

    puzzle->isCompleted = false;
    lock->CheckIfPuzzleComplete(puzzle);
    EXPECT_TRUE(collider->enabled()) << "an unsolved puzzle switches the piece back on";
    EXPECT_TRUE(childCollider->enabled());
}

TEST_F(PuzzleLock, ALockWithoutADraggableLogsTheSceneErrorAndDoesNothing) {
    engine::Debug::ScopedCapture log;
    auto* object = engine::GameObject::Create("NotAPiece");
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    auto* lock = object->AddComponent<AutoDisableOnPuzzleComplete>();
    auto* puzzle = engine::GameObject::Create("Puzzle")->AddComponent<PuzzleAnswerCount>();
    // The puzzle is solved, so the collider would be switched off if a draggable were present;
    // staying on shows that the lock did nothing.
    puzzle->isCompleted = true;
    lock->CheckIfPuzzleComplete(puzzle);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
}

}  // namespace
