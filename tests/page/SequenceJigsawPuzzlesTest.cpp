// Puzzles of parts acted on in turn: the sequencer's two orders, the jigsaw's hand-out and counting, and the
// placement of its pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page/DraggableJigsawPart_Dynamic.h"
#include "page/DraggableJigsawPart_Static.h"
#include "page/PuzzleAnswerMultiple.h"
#include "page/PuzzleCondition.h"
#include "page/PuzzleDropAndPickup.h"
#include "page/PuzzleJigsaw.h"
#include "page/PuzzleSequencer.h"
#include "page/TriggerZonePuzzleJigsawDynamic.h"
#include "platform/engine/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;
using pagetest::TapPart;

// Plays puzzles through taps and drags and compares the journal, a list of strings the event
// listeners append to, with the expected order of events. Builders create a puzzle asleep, fill in
// its parts and settings, attach the listeners and only then wake it. Sequencer leaves its parts
// in a member that TapAll indexes by letter, while Jigsaw hands its pieces back through an
// argument for DropAt and Shown. Further tests have a puzzle judge a dragged part directly through
// CheckState, or report to it through a condition. Positions are compared as text in hundredths of
// a unit.
class SequenceJigsaw : public pagetest::DragFixture {
protected:
    PuzzleSequencer* Sequencer(bool strict, bool manually = false) {
        // Kept in the fixture because TapAll presses these parts; a later call replaces them, so
        // taps go to the newest sequencer.
        parts = Parts("ABC");
        auto* puzzle = Asleep<PuzzleSequencer>("Sequencer");
        puzzle->StrictedSequence = strict;
        puzzle->CheckAnswerManually = manually;
        puzzle->puzzleComponents = Transforms(parts);
        Log(puzzle->PuzzlePartCheck, "Check");
        Log(puzzle->PuzzlePartCorrect, "Correct");
        Log(puzzle->PuzzlePartWrong, "Wrong");
        Log(puzzle->OnCompleted, "completed");
        // Cutting to four characters truncates: 0.666667 is journaled as 0.66, not 0.67.
        puzzle->OnProgressChanged.Add(
            [this](float p) { journal.push_back("progress " + std::to_string(p).substr(0, 4)); });
        Wake(puzzle);
        Frames(1);
        return puzzle;
    }
    // Letters map to indices from 'A', so with the three parts built above the string may hold A,
    // B and C only. The result has one letter per tap, T or F, in tap order.
    std::string TapAll(const std::string& taps) {
        std::string verdicts;
        for (char t : taps) verdicts += Verdict(parts[static_cast<std::size_t>(t - 'A')]->Tap());
        return verdicts;
    }

    // A sprite of 1 x 1 units (100 pixels a unit).
    engine::Sprite* UnitSprite() {
        // Created on first use and then shared by the frame and all pieces of the test.
        if (!sprite)
            sprite = engine::Sprite::Create(engine::Texture::Create(100, 100), engine::Rect(0, 0, 100, 100),
                                            {0.5f, 0.5f}, 100.0f, engine::Vector4(0, 0, 0, 0));
        return sprite;
    }
    // A jigsaw over pieces placed at `spots` (asleep until Wake), a 2 x 2 picker frame of order 7 at (5, -3).
    template <class Piece = DraggableJigsawPart_Static>
    PuzzleJigsaw* Jigsaw(const std::vector<engine::Vector3>& spots, int precision, bool initReset,
                         std::vector<Piece*>& pieces, const std::string& channel = "") {
        auto* frame = GameObject::Create("Frame");
        frame->transform()->SetPosition({5, -3, 0});
        frame->transform()->SetLocalScale({2, 2, 1});
        auto* frameRenderer = frame->AddComponent<engine::SpriteRenderer>();
        frameRenderer->SetSprite(UnitSprite());
        frameRenderer->SetSortingOrder(7);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // Built inactive, so that sprite and channel are in place before the piece wakes at
            // the end of this loop body.
            Piece* piece = AddPart<Piece>("Piece" + std::to_string(i), spots[i], 3, false);
            piece->template GetComponent<engine::SpriteRenderer>()->SetSprite(UnitSprite());
            // Piece types without the look-alike fields skip this block at compile time, which
            // lets the same builder serve static and dynamic pieces.
            if constexpr (requires { piece->SimilarAssetPosition; }) {
                // An empty channel name means an ordinary piece with a spot of its own.
                piece->SimilarAssetPosition = !channel.empty();
                piece->PositionChannelName = channel;
            }
            piece->gameObject()->SetActive(true);
            pieces.push_back(piece);
        }
        auto* puzzle = Asleep<PuzzleJigsaw>("Jigsaw");
        puzzle->InitReset = initReset;
        puzzle->PlacePrecision = precision;
        puzzle->ObjectPickerFrame = engine::Ref<engine::Transform>(frame->transform());
        for (Piece* piece : pieces) puzzle->PuzzleComponents.emplace_back(piece->transform());
        Log(puzzle->OnCompleted, "completed");
        Log(puzzle->PuzzleWrong, "PuzzleWrong");
        puzzle->OnPuzzlePiecePlaced.AddListener([this](int n) { journal.push_back("placed " + std::to_string(n)); });
        Wake(puzzle);
        Seconds(0.3);  // the pieces' pop-in
        return puzzle;
    }
    // Picks the piece up and lets it go with the finger at `world`.
    void DropAt(Draggable* piece, engine::Vector3 world) {
        // The finger goes down at the target, not on the piece, and the piece follows it there. A
        // refused piece returns to where it stood before this press, not to the finger.
        Press(piece, world);
        BeginDrag(piece, world);
        DragTo(piece, world);
        Release(piece, world);
    }
    template <class Piece>
    static Piece* Shown(const std::vector<Piece*>& pieces) {
        // Looks for whichever piece is out at the moment, so tests need not know the order in
        // which the puzzle hands them over. Null means no unplaced piece is active.
        for (Piece* piece : pieces)
            if (piece->gameObject()->activeSelf() && piece->PiecePlaced() != true) return piece;
        return nullptr;
    }

    std::vector<TapPart*> parts;
    engine::Sprite* sprite = nullptr;
};

// ---- the sequencer ----

TEST_F(SequenceJigsaw, TheSequencerInBothOrders) {
    // The tapped letters, the answer to each tap, and the whole journal expected afterwards.
    struct Case {
        const char* name;
        bool strict;
        std::string taps;
        std::string verdicts;
        std::string journal;
    };
    // In strict order a correct tap gives Check, progress, Correct, and the last one adds
    // completed. After that a further tap is answered F without any event. In free order the
    // second C of CACB is still answered T and raises Check, but completion waits for B, the last
    // missing part; no progress or Correct is raised.
    const std::vector<Case> cases = {
        {"strict, B first", true, "B", "F", "Check, Wrong"},
        {"strict, in order", true, "ABC", "TTT",
         "Check, progress 0.33, Correct, Check, progress 0.66, Correct, Check, progress 1.00, Correct, completed"},
        {"strict, a report after completion", true, "ABCA", "TTTF",
         "Check, progress 0.33, Correct, Check, progress 0.66, Correct, Check, progress 1.00, Correct, completed"},
        {"free order", false, "CACB", "TTTT", "Check, Check, Check, Check, completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal belongs to the fixture and would otherwise carry the previous case's events
        // into this comparison.
        journal.clear();
        Sequencer(c.strict);
        EXPECT_EQ(TapAll(c.taps), c.verdicts);
        EXPECT_EQ(Journal(), c.journal);
    }
}

TEST_F(SequenceJigsaw, AManuallyCheckedSequencerAnnouncesItsSolveOnlyWhenAsked) {
    PuzzleSequencer* puzzle = Sequencer(true, true);
    TapAll("ABC");
    // The solved state and its announcement are separate here: the puzzle already counts as
    // completed while the event waits for CheckAnswer.
    EXPECT_TRUE(puzzle->IsCompleted());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed"), 0);
    puzzle->CheckAnswer();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed"), 1);
}

TEST_F(SequenceJigsaw, AWrongDraggedPartIsSentBackWhenTheSequencerSaysSo) {
    auto* part = AddPart<pagetest::JournalPart>("Part", {2, 1, 0});
    auto* puzzle = Asleep<PuzzleSequencer>("Sequencer");
    puzzle->StrictedSequence = true;
    puzzle->RevertObjectPosOnWrong = true;
    // The list holds another object, so the dragged part can only be wrong.
    puzzle->puzzleComponents = {engine::Ref<engine::Transform>(GameObject::Create("First")->transform())};
    Wake(puzzle);
    // The part is held at (-1, -1), away from its home at (2, 1), when the verdict falls.
    Press(part, {-1, -1, 0});
    EXPECT_EQ(puzzle->CheckState(part->transform()), false);
    // No frame runs in between: the release and the way home both happen inside CheckState.
    EXPECT_EQ(Where(part->transform()), "(200,100)") << "released and home";
    EXPECT_TRUE(part->isTapAllowed);
}

// ---- the jigsaw ----

TEST_F(SequenceJigsaw, AJigsawOfThreeCountsItsPlacementsAndCompletesOnceOnlyAfterPuzzleStart) {
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "after PuzzleStart" : "without PuzzleStart");
        journal.clear();
        std::vector<DraggableJigsawPart_Static*> pieces;
        // With InitReset on, waking the puzzle puts the pieces away inactive until they are handed
        // out.
        PuzzleJigsaw* puzzle = Jigsaw({{-3, 2, 0}, {0, 2, 0}, {3, 2, 0}}, 10, true, pieces);
        for (auto* piece : pieces) EXPECT_FALSE(piece->gameObject()->activeSelf()) << "parked";
        if (started) {
            puzzle->PuzzleStart();
            DraggableJigsawPart_Static* shown = Shown(pieces);
            ASSERT_NE(shown, nullptr);
            // All spots lie at y = 2, so this drop misses them. It journals PuzzleWrong and the
            // piece remains the one on offer.
            DropAt(shown, {-4, -3, 0});  // off target in between
            for (int i = 0; i < 3; ++i) {
                DraggableJigsawPart_Static* piece = Shown(pieces);
                ASSERT_NE(piece, nullptr);
                DropAt(piece, piece->CorrectPosition);
            }
            // The number passed on is one more than the pieces placed so far: 2 after the first, 4
            // after the third.
            EXPECT_EQ(Journal(), "PuzzleWrong, placed 2, placed 3, placed 4, completed");
        } else {
            // Activates the pieces by hand, since no hand-out is running. Even with all three
            // dropped on their spots, completion must not be announced.
            for (auto* piece : pieces) {
                piece->gameObject()->SetActive(true);
                DropAt(piece, piece->CorrectPosition);
            }
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed"), 0);
        }
        // Removes this pass's pieces and puzzle so the second pass starts without them.
        for (auto* piece : pieces) engine::Object::DestroyImmediate(piece->gameObject());
        engine::Object::DestroyImmediate(puzzle->gameObject());
    }
}

TEST_F(SequenceJigsaw, AShownPiecePopsInWithItsColliderOnInFrontOfTheFrame) {
    std::vector<DraggableJigsawPart_Static*> pieces;
    PuzzleJigsaw* puzzle = Jigsaw({{-3, 2, 0}}, 10, true, pieces);
    DraggableJigsawPart_Static* piece = pieces[0];
    EXPECT_EQ(Where(piece->transform()), "(500,-300)") << "parked on the frame";
    // Read before the pop-in starts, because the transform's own scale is about to change.
    const engine::Vector3 parked = piece->ScaleForFramePicker;
    EXPECT_NEAR(parked.x, 2.0f * 0.6f, 1e-4f) << "fits the frame: 2 x 0.6";
    // Switched off on purpose, so that finding it on afterwards proves PuzzleStart enabled it.
    piece->box()->SetEnabled(false);
    puzzle->PuzzleStart();
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_TRUE(piece->box()->enabled());
    // One above the frame's sorting order of 7.
    EXPECT_EQ(piece->render()->sortingOrder(), 8);
    // The pop-in starts at 0.1 right in the call and has grown to the parked scale of 1.2 by 0.3
    // seconds.
    EXPECT_NEAR(piece->transform()->localScale().x, 0.1f, 1e-4f);
    Seconds(0.3);
    EXPECT_NEAR(piece->transform()->localScale().x, parked.x, 1e-4f);
}

TEST_F(SequenceJigsaw, PlacePrecisionIsAPercentageOfAThirdOfAUnit) {
    struct Case {
        int precision;
        float offset;
        float spotZ;
        bool placed;
    };
    // These rows fit a tolerance of 0.3 units x precision / 100. A precision of 10 gives 0.03,
    // which takes an offset of 0.02 and refuses 0.04. Zero still accepts an exact hit, so the
    // limit itself is included. The last two rows use depth alone: 166 gives 0.498 and 167 gives
    // 0.501, on either side of a gap of 0.5, so z counts towards the distance.
    const std::vector<Case> cases = {
        {0, 0.0f, 0.0f, true},    {0, 0.02f, 0.0f, false},  {10, 0.02f, 0.0f, true},
        {10, 0.04f, 0.0f, false}, {166, 0.0f, 0.5f, false}, {167, 0.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.precision) + " at " + std::to_string(c.offset) + " z " + std::to_string(c.spotZ));
        std::vector<DraggableJigsawPart_Static*> pieces;
        PuzzleJigsaw* puzzle = Jigsaw({{1, 1, c.spotZ}}, c.precision, false, pieces);
        DraggableJigsawPart_Static* piece = pieces[0];
        // Moved off its spot first, so that a refused drop has a recognisable place to return to.
        piece->transform()->SetPosition({-2, -2, 0});
        // The press comes after the move because it records (-2, -2) as the place to go back to.
        Press(piece, {1, 1, 0});
        piece->transform()->SetPosition({1 + c.offset, 1, 0});  // exactly, not through the screen
        Release(piece, {1, 1, 0});
        EXPECT_EQ(piece->PiecePlaced(), c.placed);
        EXPECT_EQ(piece->box()->enabled(), !c.placed) << "a placed piece can no longer be picked up";
        if (c.placed) {
            EXPECT_EQ(Where(piece->transform()), "(100,100)");
        } else {
            EXPECT_EQ(Where(piece->transform()), "(-200,-200)") << "back where it was picked up";
        }
        engine::Object::DestroyImmediate(piece->gameObject());
        engine::Object::DestroyImmediate(puzzle->gameObject());
    }
}

TEST_F(SequenceJigsaw, TwoLookAlikesShareTheirSpotsAndTheSecondIsMeasuredAgainstTheSpotLeft) {
    std::vector<DraggableJigsawPart_Static*> pieces;
    PuzzleJigsaw* puzzle = Jigsaw({{0, 0, 0}, {2, 0, 0}}, 10, false, pieces, "leaf");
    // Both pieces' spots are pooled under the channel name, and either piece may take either of
    // them.
    ASSERT_EQ(puzzle->PositionsChannelList["leaf"].size(), 2u);
    // This piece was created at (0, 0), yet it takes the spot at (2, 0), 0.01 away, and removes it
    // from the pool.
    DropAt(pieces[0], {2.01f, 0, 0});
    EXPECT_EQ(pieces[0]->PiecePlaced(), true);
    EXPECT_EQ(Where(pieces[0]->transform()), "(200,0)") << "the nearer spot";
    // The second piece's own original spot, but only (0, 0) is left and that is 2 units off.
    DropAt(pieces[1], {2.0f, 0, 0});
    EXPECT_EQ(pieces[1]->PiecePlaced(), false) << "the taken spot is gone";
    DropAt(pieces[1], {0.01f, 0, 0});
    EXPECT_EQ(pieces[1]->PiecePlaced(), true);
    EXPECT_EQ(Where(pieces[1]->transform()), "(0,0)");
    puzzle->RestartForce();
    EXPECT_EQ(puzzle->PositionsChannelList["leaf"].size(), 2u) << "a restart gives every spot back";
}

TEST_F(SequenceJigsaw, ALookAlikeWithNoFreeSpotLeftGoesBackWithOneWarning) {
    std::vector<DraggableJigsawPart_Static*> pieces;
    // Two pieces on the same spot: the pool keeps one entry, so the first placement empties it.
    PuzzleJigsaw* puzzle = Jigsaw({{1, 0, 0}, {1, 0, 0}}, 10, false, pieces, "leaf");
    ASSERT_EQ(puzzle->PositionsChannelList["leaf"].size(), 1u) << "equal spots count once";
    DropAt(pieces[0], {1, 0, 0});
    EXPECT_EQ(pieces[0]->PiecePlaced(), true);
    pieces[1]->transform()->SetPosition({-3, 1, 0});
    // Opened just before the drop, so the count covers this attempt and nothing logged while
    // building the puzzle.
    engine::Debug::ScopedCapture capture;
    DropAt(pieces[1], {1, 0, 0});
    EXPECT_EQ(pieces[1]->PiecePlaced(), false);
    EXPECT_EQ(Where(pieces[1]->transform()), "(-300,100)");
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("no free spot")) << capture.Text();
}

TEST_F(SequenceJigsaw, ADynamicPieceCountsWhereItsPictureStandsNotWhereTheFingerIs) {
    struct Case {
        const char* name;
        engine::Vector3 finger;
        float yOffset;
        bool placed;
    };
    // The zone reaches from y = -1 to 1 and the picture is 1 unit high around its centre. A finger
    // at 1.4 puts the bottom centre at 0.9, inside; 1.6 puts it at 1.1, outside. In the last row
    // the offset lifts the piece to 0.5 + 1.5 = 2, so its bottom is at 1.5 although the finger is
    // in the zone.
    const std::vector<Case> cases = {
        {"bottom centre inside", {0, 1.4f, 0}, 0.0f, true},
        {"bottom centre above the zone", {0, 1.6f, 0}, 0.0f, false},
        {"finger inside, picture above", {0, 0.5f, 0}, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* zoneObject = GameObject::Create("Meadow");
        zoneObject->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
        auto* zone = zoneObject->AddComponent<TriggerZonePuzzleJigsawDynamic>();
        std::vector<DraggableJigsawPart_Dynamic*> pieces;
        PuzzleJigsaw* puzzle = Jigsaw<DraggableJigsawPart_Dynamic>({{-4, 2, 0}}, 10, false, pieces);
        // Added after the puzzle has been woken, which works because the list is consulted at the
        // drop.
        puzzle->triggerZones.emplace_back(zone);
        DraggableJigsawPart_Dynamic* piece = pieces[0];
        piece->customYOffset = c.yOffset;
        DropAt(piece, c.finger);
        EXPECT_EQ(piece->PiecePlaced(), c.placed);
        if (c.placed) {
            // No snapping: a static piece would jump to its spot, while this one keeps y = 1.4.
            EXPECT_EQ(Where(piece->transform()), "(0,140)") << "it stays where it was let go";
        } else {
            EXPECT_EQ(Where(piece->transform()), "(-400,200)");
        }
        engine::Object::DestroyImmediate(piece->gameObject());
        engine::Object::DestroyImmediate(puzzle->gameObject());
        engine::Object::DestroyImmediate(zoneObject);
    }
}

TEST_F(SequenceJigsaw, ADropAreaAnnouncesDropsOnly) {
    auto* puzzle = GameObject::Create("Box")->AddComponent<PuzzleDropAndPickup>();
    Watch(puzzle);
    puzzle->OnDrop.AddListener([this](engine::Transform* t) { journal.push_back("drop " + Name(t)); });
    auto* toy = GameObject::Create("Toy");
    // The call answers false although the drop was announced, so the result must not be read as a
    // failed drop.
    EXPECT_FALSE(puzzle->Drop(toy->transform()));
    EXPECT_EQ(Journal(), "drop Toy");
}

}  // namespace

namespace {

using engine::GameObject;

// Adds nothing to DragFixture; it gives the tests below a suite name of their own.
class PuzzleSendBack : public pagetest::DragFixture {};

TEST_F(PuzzleSendBack, AWrongDraggedPartOfAMultipleAnswerPuzzleIsReleasedAndGoesHome) {
    auto* part = AddPart<pagetest::JournalPart>("Part", {2, 1, 0});
    auto* puzzle = Asleep<PuzzleAnswerMultiple>("Puzzle");
    puzzle->RevertObjectPosOnWrong = true;
    puzzle->puzzleComponents = {engine::Ref<engine::Transform>(part->transform())};
    // The part is one of the puzzle's components but not among its answers, which makes it a known
    // but wrong choice.
    puzzle->answers = {engine::Ref<engine::Transform>(GameObject::Create("Other")->transform())};
    Wake(puzzle);
    Frames(1);
    Press(part, {-1, -1, 0});
    // As with the sequencer, the verdict itself lets go of the part and returns it to (2, 1)
    // without a frame in between.
    EXPECT_EQ(puzzle->CheckState(part->transform()), false);
    EXPECT_EQ(Where(part->transform()), "(200,100)");
    EXPECT_TRUE(part->isTapAllowed);
}

TEST_F(PuzzleSendBack, AConditionAsksOnlyAStrictSequencerAndAnswersWhenItIsNext) {
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict);
        auto* first = GameObject::Create("First");
        auto* condition = first->AddComponent<PuzzleCondition>();
        auto* sequencer = Asleep<PuzzleSequencer>("Sequencer");
        sequencer->StrictedSequence = strict;
        // First is next in line at index 0, and Second follows it.
        sequencer->puzzleComponents = {engine::Ref<engine::Transform>(first->transform()),
                                       engine::Ref<engine::Transform>(GameObject::Create("Second")->transform())};
        Wake(sequencer);
        Frames(1);
        int correct = 0;
        condition->Correct.AddListener([&correct](PuzzleSequencer*) { ++correct; });
        condition->CheckPuzzleState(sequencer);
        // In strict order the first report moved the index to 1, where Second is expected, so
        // repeating First must not raise Correct again.
        condition->CheckPuzzleState(sequencer);
        EXPECT_EQ(correct, strict ? 1 : 0) << "only the first report is the next part";
        EXPECT_EQ(sequencer->currentSequenceIndex, strict ? 1 : 0);
        // Reads as: strict needs a recorded part, free order needs an empty list.
        EXPECT_TRUE(sequencer->completePuzzleParts.empty() != strict) << "a free-order sequencer is not told";
    }
}

}  // namespace
