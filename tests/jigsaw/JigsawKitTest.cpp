// The jigsaw kit: how a picture is cut (every texel in exactly one piece, tabs across inner edges, the same
// seed the same shapes), and the puzzle's life on the virtual clock: start, drags, snaps, solution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/jigsaw/JigsawCut.h"
#include "platform/jigsaw/JigsawPiece.h"
#include "platform/jigsaw/JigsawPuzzle.h"
#include "platform/jigsaw/RegisterJigsawComponents.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Every texel a colour of its own, so a texel can be traced to where it went.
std::vector<Color32> NumberedPicture(int width, int height) {
    std::vector<Color32> pixels(static_cast<std::size_t>(width * height));
    // The index is spread over red, green and blue, lowest byte first: texel 300 becomes (44, 1,
    // 0). Colours stay unique up to 2^24 texels. Alpha is 255 throughout, which leaves alpha 0
    // free to mean "not part of this piece".
    for (int i = 0; i < width * height; ++i)
        pixels[static_cast<std::size_t>(i)] =
            Color32(static_cast<std::uint8_t>(i & 0xff), static_cast<std::uint8_t>((i >> 8) & 0xff),
                    static_cast<std::uint8_t>((i >> 16) & 0xff), 255);
    return pixels;
}

TEST(JigsawCut, EveryTexelLandsInExactlyOnePieceAtItsOwnPlace) {
    // The sizes include one that does not divide evenly, 101 x 77 into 4 x 3, where rounding could
    // lose or double a row of texels, and a single piece that has no inner edge.
    struct Case {
        int width, height, columns, rows;
    };
    for (Case c :
         std::vector<Case>{{60, 40, 3, 2}, {101, 77, 4, 3}, {120, 120, 5, 4}, {210, 150, 7, 5}, {30, 20, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " into " + std::to_string(c.columns) +
                     "x" + std::to_string(c.rows));
        const std::vector<Color32> picture = NumberedPicture(c.width, c.height);
        const JigsawCutResult cut = CutJigsaw(picture, c.width, c.height, c.columns, c.rows, 7);
        ASSERT_EQ(cut.pieces.size(), static_cast<std::size_t>(c.columns * c.rows));
        // One counter per picture texel. After all pieces are walked, 0 would be a gap between
        // pieces and 2 an overlap.
        std::vector<int> owners(picture.size(), 0);
        int outsideCells = 0;
        for (const JigsawPieceImage& piece : cut.pieces) {
            ASSERT_EQ(piece.pixels.size(), static_cast<std::size_t>(piece.width * piece.height));
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x) {
                    const Color32 texel = piece.pixels[static_cast<std::size_t>(y * piece.width + x)];
                    // Piece images are rectangles around an irregular shape. The transparent
                    // texels belong to some other piece or to none and must not be counted.
                    if (texel.a == 0) continue;
                    // `piece.x` and `piece.y` place the image's corner in the picture. The range
                    // check has to come before `at` is computed: px = -1 on row 1 would otherwise
                    // pass for the last texel of row 0.
                    const int px = piece.x + x, py = piece.y + y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < c.width && py < c.height) << "a texel outside the picture";
                    const std::size_t at = static_cast<std::size_t>(py * c.width + px);
                    EXPECT_EQ(texel, picture[at]) << "moved texel";
                    ++owners[at];
                    // The margin is the band around the piece's own cell. An opaque texel there is
                    // part of a tab reaching into a neighbour's cell.
                    if (x < cut.margin || y < cut.margin || x >= piece.width - cut.margin ||
                        y >= piece.height - cut.margin)
                        ++outsideCells;
                }
        }
        // ASSERT stops at the first wrong texel; a bad cut could otherwise print thousands of
        // failures.
        for (std::size_t i = 0; i < owners.size(); ++i) ASSERT_EQ(owners[i], 1) << "texel " << i;
        // A lone piece has only outer edges, which are straight, so no tab can be asked of it.
        if (c.columns * c.rows > 1) {
            EXPECT_GT(outsideCells, 0) << "inner edges carry tabs";
        }
    }
}

TEST(JigsawCut, TheSameSeedCutsTheSameShapesAndAnotherSeedOthers) {
    const std::vector<Color32> picture = NumberedPicture(120, 80);
    const JigsawCutResult a = CutJigsaw(picture, 120, 80, 4, 3, 11);
    const JigsawCutResult b = CutJigsaw(picture, 120, 80, 4, 3, 11);
    bool differs = false;
    // Several seeds are tried, because two different seeds may by chance give the same shapes. One
    // that differs is enough, and the loop ends there.
    for (std::uint32_t seed = 12; seed < 20 && !differs; ++seed) {
        const JigsawCutResult other = CutJigsaw(picture, 120, 80, 4, 3, seed);
        for (std::size_t i = 0; i < a.pieces.size(); ++i)
            differs = differs || other.pieces[i].pixels != a.pieces[i].pixels;
    }
    for (std::size_t i = 0; i < a.pieces.size(); ++i) EXPECT_EQ(a.pieces[i].pixels, b.pieces[i].pixels);
    EXPECT_TRUE(differs);
}

// Counts below 1 become 1. Counts above the picture's size stop at one texel per piece, so 50 x 50
// on a 4 x 3 picture gives 12. A picture that cannot fill its stated size gives no pieces: 40 x 30
// needs 1200 texels and the vector holds 12.
TEST(JigsawCut, BadCountsAreClampedAndAnEmptyPictureCutsNothing) {
    const std::vector<Color32> picture = NumberedPicture(4, 3);
    const JigsawCutResult none = CutJigsaw(picture, 4, 3, 0, -2, 1);
    EXPECT_EQ(none.columns, 1);
    EXPECT_EQ(none.rows, 1);
    EXPECT_EQ(none.pieces.size(), 1u);
    const JigsawCutResult tooMany = CutJigsaw(picture, 4, 3, 50, 50, 1);
    EXPECT_EQ(tooMany.pieces.size(), 12u);
    EXPECT_TRUE(CutJigsaw({}, 0, 0, 3, 2, 1).pieces.empty());
    EXPECT_TRUE(CutJigsaw(picture, 40, 30, 3, 2, 1).pieces.empty()) << "fewer pixels than the size says";
}

// ---------------------------------------------------------------- the puzzle component

// A puzzle that writes its hooks into a journal.
class JournalPuzzle : public JigsawPuzzle {
public:
    // Entries are in call order, so comparing the whole vector checks the sequence of hooks as
    // well as which ones ran.
    std::vector<std::string> journal;
    // Both results start at -1, which no solved game reports, so a test can tell "never solved"
    // from "solved with 0".
    int solvedMoves = -1;
    float solvedSeconds = -1;

protected:
    void PuzzleInit() override { journal.push_back("init"); }
    void PuzzleStart() override { journal.push_back("start"); }
    void ActivatePiece(JigsawPiece* piece) override { journal.push_back("activate " + piece->gameObject()->name()); }
    void DeactivatePiece(JigsawPiece* piece) override {
        journal.push_back("deactivate " + piece->gameObject()->name());
    }
    void PiecePlaced(JigsawPiece* piece) override { journal.push_back("placed " + piece->gameObject()->name()); }
    void PuzzleSolved(int moves, float seconds) override {
        journal.push_back("solved");
        solvedMoves = moves;
        solvedSeconds = seconds;
    }
};

class JigsawPuzzleTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prepare();
    }
    // Kept apart from SetUp so that a test can reset the engine halfway and prepare it again. The
    // fixed random seed makes the scatter the same on every run.
    void Prepare() {
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        RegisterJigsawComponents();
        Random::InitState(5);
        StartClock();
    }

    JournalPuzzle* MakePuzzle(int columns, int rows) {
        GameObject* object = GameObject::Create("Puzzle");
        // The object stays inactive while the picture, size and scatter area are set. Were it
        // active, the puzzle could begin its life before it had a picture. The frame at the end
        // lets it start, so callers get a puzzle that already has its pieces.
        object->SetActive(false);
        auto* puzzle = object->AddComponent<JournalPuzzle>();
        Texture* picture = Texture::Create(300, 200);
        picture->SetPixels32(NumberedPicture(300, 200));
        picture->Apply();
        puzzle->image = picture;
        puzzle->size = {columns, rows};
        puzzle->scatterArea = Rect(4, -2, 3, 4);  // beside the 3 x 2 board
        object->SetActive(true);
        Frames(1);
        return puzzle;
    }

    // A drag that ends at `local` (the puzzle's space).
    static void DragInto(JigsawPiece* piece, Vector3 local) {
        // The position is set directly between press and release, with no frame in between, so the
        // drop is judged by where the piece is at release. Each call counts as one move, hit or
        // miss.
        piece->PressAt({0, 0});
        piece->transform()->SetLocalPosition(local);
        piece->Release();
    }
};

TEST_F(JigsawPuzzleTest, AStartMakesTheNamedPiecesAndScattersThemOffTheBoard) {
    JournalPuzzle* puzzle = MakePuzzle(3, 2);
    ASSERT_EQ(puzzle->pieces.size(), 6u);
    EXPECT_EQ(puzzle->journal, (std::vector<std::string>{"init", "start"}));
    EXPECT_TRUE(puzzle->running());
    // The column comes first in the name: a 3 x 2 cut has a column 2 but no row 2.
    EXPECT_NE(GameObject::Find("Piece_2_1"), nullptr);
    for (const auto& piece : puzzle->pieces) {
        const Vector3 at = piece->transform()->localPosition();
        EXPECT_GE(at.x, 4.0f);
        EXPECT_LE(at.x, 7.0f);
        EXPECT_FALSE(piece->placed());
    }
    // Each piece on a slot of its own: none starts on top of another.
    for (std::size_t i = 0; i < puzzle->pieces.size(); ++i)
        for (std::size_t j = i + 1; j < puzzle->pieces.size(); ++j)
            EXPECT_GT(Vector3::Distance(puzzle->pieces[i]->transform()->localPosition(),
                                        puzzle->pieces[j]->transform()->localPosition()),
                      0.7f);
    // Places: cells of 1 x 1 world units on a board centred on the puzzle.
    EXPECT_NEAR(puzzle->pieces[0]->correctPosition.x, -1.0f, 1e-4);
    // Three columns of width 1 centred on zero have their centres at -1, 0 and 1, and two rows at
    // -0.5 and 0.5. The first and last pieces are therefore opposite corners of the board.
    EXPECT_NEAR(puzzle->pieces[0]->correctPosition.y, -0.5f, 1e-4);
    EXPECT_NEAR(puzzle->pieces[5]->correctPosition.x, 1.0f, 1e-4);
    EXPECT_NEAR(puzzle->pieces[5]->correctPosition.y, 0.5f, 1e-4);
}

TEST_F(JigsawPuzzleTest, APieceSnapsOnlyWhenLetGoCloseToItsPlace) {
    // The offsets bracket the snap distance: (0.2, -0.1) is about 0.22 away and snaps, (0.3, 0.2)
    // is about 0.36 away and does not. Lying exactly on a neighbour's place is a miss, since a
    // piece is measured against its own place only.
    struct Case {
        const char* name;
        Vector3 offset;  // from its place
        bool placed;
    };
    for (Case c : std::vector<Case>{{"on its place", {0, 0, 0}, true},
                                    {"a little off", {0.2f, -0.1f, 0}, true},
                                    {"too far", {0.3f, 0.2f, 0}, false},
                                    {"on another place", {1, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh engine, so the last case's puzzle and its pieces cannot take part
        // in this one.
        ResetEngine();
        Prepare();
        JournalPuzzle* puzzle = MakePuzzle(3, 2);
        JigsawPiece* piece = puzzle->pieces[0].Get();
        DragInto(piece, piece->correctPosition + c.offset);
        EXPECT_EQ(piece->placed(), c.placed);
        EXPECT_EQ(puzzle->movesSoFar(), 1);
        if (c.placed) {
            // Exact equality, also for the case dropped a little off: the snap moves the piece
            // onto its place and does not merely mark it.
            EXPECT_EQ(piece->transform()->localPosition(), piece->correctPosition);
            EXPECT_FALSE(piece->GetComponent<Collider2D>()->enabled()) << "a placed piece no longer reacts";
        }
    }
}

TEST_F(JigsawPuzzleTest, PlacingTheLastPieceSolvesOnceWithTheMovesAndTheTime) {
    JournalPuzzle* puzzle = MakePuzzle(3, 2);
    JigsawPiece* first = puzzle->pieces[0].Get();
    DragInto(first, first->correctPosition + Vector3(2, 0, 0));  // a miss counts as a move
    Seconds(1.0);
    for (const auto& piece : puzzle->pieces) {
        DragInto(piece.Get(), piece->correctPosition);
        Frames(1);
    }
    EXPECT_EQ(puzzle->placedCount(), 6);
    EXPECT_FALSE(puzzle->running());
    // One miss and six hits make 7 moves.
    EXPECT_EQ(puzzle->solvedMoves, 7);
    // The second stepped above gives the lower bound, and the upper one leaves room for the frame
    // after each drop.
    EXPECT_GT(puzzle->solvedSeconds, 1.0f);
    EXPECT_LT(puzzle->solvedSeconds, 1.3f);
    EXPECT_EQ(std::count(puzzle->journal.begin(), puzzle->journal.end(), "solved"), 1);
    // Skips "init" and "start". The next five entries are the miss, which activates and
    // deactivates only, and then the hit, where "placed" follows the deactivation.
    const std::vector<std::string> firstSteps(puzzle->journal.begin() + 2, puzzle->journal.begin() + 7);
    EXPECT_EQ(firstSteps, (std::vector<std::string>{"activate Piece_0_0", "deactivate Piece_0_0", "activate Piece_0_0",
                                                    "deactivate Piece_0_0", "placed Piece_0_0"}));

    // Once solved, pieces ignore the finger; a new start plays again from nothing placed.
    first->PressAt({0, 0});
    EXPECT_FALSE(first->dragging());
    // The restart keeps the piece objects, so `first` is still valid. It also has to turn the
    // colliders back on, which placing had turned off.
    puzzle->StartPuzzle();
    EXPECT_EQ(puzzle->placedCount(), 0);
    EXPECT_EQ(puzzle->movesSoFar(), 0);
    EXPECT_TRUE(first->GetComponent<Collider2D>()->enabled());
}

// The object is active from the start and never gets a picture. A frame must pass without a crash
// and leave the puzzle idle.
TEST_F(JigsawPuzzleTest, WithoutAPictureThereAreNoPiecesAndNothingRuns) {
    GameObject* object = GameObject::Create("Puzzle");
    auto* puzzle = object->AddComponent<JournalPuzzle>();
    Frames(1);
    EXPECT_TRUE(puzzle->pieces.empty());
    EXPECT_FALSE(puzzle->running());
}

}  // namespace
