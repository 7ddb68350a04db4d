// The second shipped names-of-God game (content/media/bundles/names_al_waduud.zip, made by
// tools/make-names-games): its scene loads from the bundle, the shell keeps every entry, and each game's
// data is complete: the name's letters with their voices, both mazes solvable through every letter, the
// jungle puzzle's boards and pictures each with a place to go, the quiz's statements enough for Hard, the
// chest's rigs holding the animations it names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "names_game/GameDifficulty.h"
#include "names_game/MazeAnimationsManager.h"
#include "names_game/MazeCellsIndexManager.h"
#include "names_game/MazeDemoSelection.h"
#include "names_game/MazeGamePlay.h"
#include "names_game/MazeLettersIndex.h"
#include "names_game/MazeSoundsManager.h"
#include "names_game/JunglePuzzleDragController.h"
#include "names_game/JunglePuzzleIndex.h"
#include "names_game/NameJoinManager.h"
#include "names_game/PathController.h"
#include "names_game/PizzleIndexManager.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzleDataManager.h"
#include "names_game/PuzzleManager.h"
#include "names_game/PuzzlePieceController.h"
#include "names_game/QuizDataManager.h"
#include "names_game/QuizManager.h"
#include "names_game/QuizSoundManager.h"
#include "names_game/StageTwoManager.h"
#include "names_game/TrackingGameAnimations.h"
#include "names_game/TrackingManager.h"
#include "names_game/TreasureController.h"
#include "names_game/TreasureManager.h"
#include "names_game/UIPuzzlePiece.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "page/SplineMover.h"
#include "page/WaypointMaster.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AssetBundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiEffects.h"
#include "story/RegisterStoryComponents.h"
#include "tests/names_game/NamesGameFixture.h"
#include "tests/support/SourceTree.h"

namespace namesgametest {

namespace {

// The file name, without its extension, and the scene loaded from it. Both must match what the
// bundle holds, since SetUp builds the path from the first and asks the scene manager for the
// second by name.
constexpr const char* kBundle = "names_al_waduud";
constexpr const char* kScene = "NamesOfGodAlWadud";

// Visits root first, then its children in index order, going down each branch before the next
// sibling. Inactive objects are visited too, which the tests need because several of them look at
// objects that must start switched off. A null root visits nothing.
void Walk(engine::GameObject* root, const std::function<void(engine::GameObject*)>& visit) {
    if (!root) return;
    visit(root);
    for (int i = 0; i < root->transform()->childCount(); ++i) Walk(root->transform()->GetChild(i)->gameObject(), visit);
}

// Collects in Walk's order and takes one component per object, so an object carrying two T
// components counts once. The counts compared in the tests below are therefore counts of objects.
template <class T>
std::vector<T*> FindAll(engine::GameObject* root) {
    std::vector<T*> found;
    Walk(root, [&](engine::GameObject* object) {
        if (auto* component = object->GetComponent<T>()) found.push_back(component);
    });
    return found;
}

// Gives the first match in Walk's order, so a component on root itself wins over one on a child.
// Returns null when the tree has none.
template <class T>
T* Find(engine::GameObject* root) {
    auto all = FindAll<T>(root);
    return all.empty() ? nullptr : all.front();
}

std::vector<engine::GameObject*> Tagged(engine::GameObject* root, const std::string& tag) {
    std::vector<engine::GameObject*> found;
    Walk(root, [&](engine::GameObject* object) {
        if (object->tag() == tag) found.push_back(object);
    });
    return found;
}

// Where an object lies inside its template (the sum of local positions up to, not including, `root`).
engine::Vector3 PlaceIn(engine::GameObject* root, engine::GameObject* object) {
    engine::Vector3 at{0, 0, 0};
    // Rotation and scale are left out, so the result fits templates whose parents are neither
    // turned nor scaled. An object at (3, 0) under a parent at (1, 2) under root gives (4, 2), and
    // root itself gives (0, 0). Root's own position is not counted, so a caller who needs it has
    // to add it.
    for (engine::Transform* t = object->transform(); t && t->gameObject() != root; t = t->parent())
        at = at + t->localPosition();
    return at;
}

}  // namespace

// Loads the real bundle and scene anew for each test. The tests then read the templates held by
// the shell's sequence rather than copies placed on screen, so they check the content as it was
// authored.
class SecondSampleGameSceneTest : public NamesGameFixture {
protected:
    // The component types are registered and the bundle opened before the scene is loaded, because
    // the scene comes from that bundle and is built from those types. The shell is looked up after
    // two frames have run, once the additive load has had time to finish. A fatal failure here
    // makes GoogleTest skip the test body but still call TearDown, where resetting an empty
    // bundle_ does no harm.
    void SetUp() override {
        NamesGameFixture::SetUp();
        engine::RegisterUiEffects();
        RegisterStoryComponents();
        auto bundle = engine::AssetBundle::LoadFromFile(testsupport::SourceTree() / "content" / "media" / "bundles" /
                                                        (std::string(kBundle) + ".zip"));
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        bundle_ = *bundle;
        engine::SceneManager::CreateScene("Main");
        engine::SceneManager::LoadScene(kScene, engine::LoadSceneMode::Additive);
        Frames(2);
        shell = N::GameManager::Instance();
        ASSERT_NE(shell, nullptr) << "the scene did not load";
    }
    // Gives up this test's hold on the bundle before the base fixture takes the engine down.
    void TearDown() override {
        bundle_.reset();
        NamesGameFixture::TearDown();
    }

    // Where the first entry holding a T stands in the sequence (-1: none).
    template <class T>
    int PlaceOf() {
        // Entries that are not ordinary, or have no template, are passed over but still count
        // towards the index, so the result is a true position in the shell's list and two results
        // can be compared for order.
        for (std::size_t i = 0; i < shell->alHaadiyMiniGames.size(); ++i) {
            const auto& entry = shell->alHaadiyMiniGames[i];
            if (entry.IsOrdinary() && entry.miniGame && Find<T>(entry.miniGame.Get())) return static_cast<int>(i);
        }
        return -1;
    }
    // The template of the first ordinary entry holding a T.
    template <class T>
    T* EntryWith() {
        // The pointer returned belongs to the template and stays valid while the shell keeps the
        // entry. Callers check it for null with a fatal assertion before they read through it.
        for (const auto& entry : shell->alHaadiyMiniGames)
            if (entry.IsOrdinary() && entry.miniGame)
                if (T* found = Find<T>(entry.miniGame.Get())) return found;
        return nullptr;
    }

    // Keeps the bundle alive from SetUp to TearDown, while the tests read clips, pictures and rigs
    // that came from it.
    std::shared_ptr<engine::AssetBundle> bundle_;
};

TEST_F(SecondSampleGameSceneTest, TheShellKeepsEveryEntryAndItsContentCheckFindsNothingMissing) {
    // Name joining, the choice, the maze, the jungle puzzle, the quiz, follow-the-dots, the treasure.
    ASSERT_EQ(shell->alHaadiyMiniGames.size(), 7u);
    // The check gives back one line of text for each problem and may take entries out of the list,
    // which is why the size is compared before and after it. The front line is read only when the
    // expectation fails, because GoogleTest evaluates the streamed message on failure alone, so an
    // empty list is never asked for its front.
    const std::vector<std::string> lines = shell->ValidateSequence();
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(shell->alHaadiyMiniGames.size(), 7u) << "an entry was skipped";
    for (const auto& entry : shell->alHaadiyMiniGames) {
        EXPECT_TRUE(entry.IsOrdinary());
        EXPECT_TRUE(entry.miniGame) << "an entry without its template";
        EXPECT_TRUE(entry.gameParent) << "an entry placed nowhere";
    }
    EXPECT_NE(EntryWith<N::GameDifficulty>(), nullptr) << "no Easy or Hard choice before the maze and the quiz";
    // In the order listed above, counting from 0, the maze stands at 2, the jungle puzzle at 3 and
    // the quiz at 4, so 3 > 2 and 3 + 1 = 4 hold. The quiz must come directly after the puzzle,
    // while the puzzle may come anywhere after the maze.
    const int puzzle = PlaceOf<N::PuzzleManager>();
    EXPECT_GT(puzzle, PlaceOf<N::MazeDemoSelection>()) << "the jungle puzzle comes after the maze";
    EXPECT_EQ(puzzle + 1, PlaceOf<N::QuizManager>()) << "the quiz follows the jungle puzzle";
}

TEST_F(SecondSampleGameSceneTest, NameJoiningHasEveryLetterWithItsVoiceAndTheWholeName) {
    auto* join = EntryWith<N::NameJoinManager>();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->wordsData.size(), 6u) << "alif, lam, waw, dal, waw, dal";
    // Waw and dal each come twice in the name, and each turn needs a renderer of its own. The set
    // drops repeats, so if both waws shared one renderer it would hold 5 entries against 6 turns
    // and the size comparison would fail.
    std::set<engine::SpriteRenderer*> letters;
    for (const auto& data : join->wordsData) {
        // Fatal, because the lines after it read through both references.
        ASSERT_TRUE(data.letter && data.audioClip);
        EXPECT_GT(data.audioClip->length(), 0.0f);
        EXPECT_FLOAT_EQ(data.letter->color().a, 0.0f) << "a letter shows before its turn";
        letters.insert(data.letter.Get());
    }
    EXPECT_EQ(letters.size(), join->wordsData.size()) << "two turns show the same letter";
    ASSERT_TRUE(join->AlHaadiy && join->AlHaadiyWordSound);
    EXPECT_FLOAT_EQ(join->AlHaadiy->color().a, 0.0f) << "the whole name shows before the letters join";
}

// Both mazes: every square a finger needs is there, and one stroke from the start to the end passes every
// letter of the name without stepping on a letter that is not in it.
TEST_F(SecondSampleGameSceneTest, EachMazeIsCompleteAndOneStrokeThroughEveryLetterWinsIt) {
    auto* selection = EntryWith<N::MazeDemoSelection>();
    ASSERT_NE(selection, nullptr);
    // The same checks run on both mazes, and the trace adds the maze's name to a failure message.
    // A missing maze ends the whole test, so the other one is then not examined.
    for (engine::GameObject* maze : {selection->easy.Get(), selection->hard.Get()}) {
        ASSERT_NE(maze, nullptr) << "a difficulty without its maze";
        SCOPED_TRACE(maze->name());
        auto* cells = maze->GetComponent<N::MazeCellsIndexManager>();
        auto* letters = maze->GetComponent<N::MazeGamePlay>();
        auto* animations = maze->GetComponent<N::MazeAnimationsManager>();
        auto* sounds = maze->GetComponent<N::MazeSoundsManager>();
        ASSERT_TRUE(cells && letters && animations && sounds);
        ASSERT_TRUE(cells->path && cells->startPoint && cells->endPoint && cells->tutorial && cells->mazeAnimations);
        EXPECT_TRUE(sounds->HasFailVoices());
        EXPECT_TRUE(sounds->failGameFirstTime && sounds->audioSource);
        // The search below measures from one start and one end, so a second object with either tag
        // would make the stroke ambiguous.
        ASSERT_EQ(Tagged(maze, "StartingPoint").size(), 1u);
        ASSERT_EQ(Tagged(maze, "EndPoint").size(), 1u);
        EXPECT_FALSE(Tagged(maze, "Obstracle").empty());
        // Compares numbers only: the list of bushes to fade must be as long as the number of
        // objects tagged as bushes in the maze.
        EXPECT_EQ(animations->obstracles.size(), Tagged(maze, "Obstracle").size()) << "a bush that never fades";

        // Every cell of the path is a drawable square on the path layer.
        std::vector<engine::Vector3> squares;
        // A square's position in this vector equals its child index under the path. The sets and
        // the search below use that number to name the square.
        for (int i = 0; i < cells->path->childCount(); ++i) {
            engine::GameObject* cell = cells->path->GetChild(i)->gameObject();
            EXPECT_EQ(cell->tag(), "MazePath");
            EXPECT_NE(cell->GetComponent<N::PathController>(), nullptr) << cell->name();
            // The layer is a bit position in the mask: a cell on layer 3 needs the bit worth 8. A
            // cell whose bit is missing would not be found by a query limited to this mask.
            EXPECT_NE(cells->pathLayer & (1 << cell->layer()), 0) << cell->name() << " is off the path layer";
            squares.push_back(PlaceIn(maze, cell));
        }
        // Measured from the maze object, like the squares, so the distances between them stay
        // right wherever the maze is placed.
        const engine::Vector3 start = PlaceIn(maze, cells->startPoint.Get());
        const engine::Vector3 end = PlaceIn(maze, cells->endPoint.Get());

        // The letters of the name (index above 0) and the decoys, each on a square.
        std::vector<engine::Vector3> name, decoys;
        // An index of 0 or below makes a letter a decoy. Only the letters of the name are counted
        // against totalLetters and against the list of letters that fly in.
        for (auto* letter : FindAll<N::MazeLettersIndex>(maze))
            (letter->letterIndex > 0 ? name : decoys).push_back(PlaceIn(maze, letter->gameObject()));
        EXPECT_EQ(static_cast<int>(name.size()), letters->totalLetters);
        EXPECT_EQ(animations->mazeLettersData.size(), name.size()) << "a letter that never flies in";
        for (const auto& data : animations->mazeLettersData) EXPECT_TRUE(data.letter && data.targetLetter);
        // Turns a position into the number of the square within 0.1 units of it, or -1 when there
        // is none. The tolerance takes up rounding in the summed positions and must stay well
        // below half a step, or a letter could match a neighbouring square.
        auto square = [&](engine::Vector3 at) {
            for (std::size_t i = 0; i < squares.size(); ++i)
                if (std::hypot(squares[i].x - at.x, squares[i].y - at.y) < 0.1f) return static_cast<int>(i);
            return -1;
        };
        // The search never enters these squares, neither as the first square of a stroke nor later
        // on.
        std::set<int> blocked;
        for (const auto& at : decoys) {
            ASSERT_GE(square(at), 0) << "a decoy off the path";
            blocked.insert(square(at));
        }

        // Squares touch when they lie one step apart. The finger's path is a line of squares without a square
        // twice (going back over one takes the later ones off), so look for such a line from the start to
        // the end that holds every letter of the name and no decoy.
        const float step = std::hypot(squares[0].x - squares[1].x, squares[0].y - squares[1].y);
        // Accepts straight neighbours and refuses diagonal ones: with a step of 1, squares 1 apart
        // touch, while diagonal ones are about 1.41 apart and do not. A square does not touch
        // itself, since 0 is a full step away from 1.
        auto touches = [&](engine::Vector3 a, engine::Vector3 b) {
            return std::fabs(std::hypot(a.x - b.x, a.y - b.y) - step) < 0.05f;
        };
        std::set<int> wanted;
        for (const auto& at : name) {
            ASSERT_GE(square(at), 0) << "a letter of the name off the path";
            wanted.insert(square(at));
        }
        std::vector<bool> onPath(squares.size(), false);
        // Shared by all the starting squares of one maze and set back to 0 for the next. Past a
        // million calls each further call returns at once, so a maze with very many branches ends
        // as not solved instead of holding up the test run.
        int steps = 0;
        // A depth-first search with backtracking. It is a std::function because the lambda has to
        // call itself by name. The parameter letters is a running count that hides the component
        // pointer of the same name; it is passed by value, so stepping back needs no subtraction.
        std::function<bool(int, int)> walk = [&](int at, int letters) {
            if (++steps > 1000000) return false;
            onPath[at] = true;
            letters += wanted.count(at) ? 1 : 0;
            // A stroke wins on a square beside the end, once all wanted squares are on it. With
            // squares at x = 0, 1 and 2, the wanted one at 1 and the end at 3, the count goes 0,
            // 1, 1. The square at 1 is still 2 away from the end, and the one at 2 touches it, so
            // the search succeeds there.
            bool found = letters == static_cast<int>(wanted.size()) && touches(squares[at], end);
            for (std::size_t i = 0; !found && i < squares.size(); ++i)
                if (!onPath[i] && !blocked.count(static_cast<int>(i)) && touches(squares[at], squares[i]))
                    found = walk(static_cast<int>(i), letters);
            // Frees the square again on the way back, so another line may pass through it. It also
            // leaves the vector all false after each search, ready for the next starting square.
            onPath[at] = false;
            return found;
        };
        // The start is a point beside the path, so each open square touching it is tried as the
        // first one. The count begins at 0 because walk itself counts the square it stands on.
        bool solvable = false;
        for (std::size_t i = 0; !solvable && i < squares.size(); ++i)
            if (!blocked.count(static_cast<int>(i)) && touches(start, squares[i]))
                solvable = walk(static_cast<int>(i), 0);
        EXPECT_TRUE(solvable) << "no stroke from the start to the end passes every letter of the name and no decoy";
    }
}

// Stage one: each difficulty's board has one slot for every piece of its list (a piece without one is
// left out, a slot without one is never filled), every slot on the screen and apart from the others, and
// the tray, the dragged piece and the finished picture to show them.
TEST_F(SecondSampleGameSceneTest, EachJunglePuzzleBoardHasASlotOnTheScreenForEveryPiece) {
    auto* board = EntryWith<N::PuzzleManager>();
    ASSERT_NE(board, nullptr) << "no jungle puzzle";
    ASSERT_TRUE(board->puzzleData && board->newSpawnPoint && board->puzzlePiece && board->dragablePiece);
    auto* tray = board->dragablePiece->GetComponent<N::UIPuzzlePiece>();
    ASSERT_TRUE(tray && tray->uiObject && tray->uiObject->GetComponent<engine::Image>());
    EXPECT_TRUE(board->dragablePiece->raycastTarget()) << "the tray cannot be dragged from";
    EXPECT_TRUE(board->puzzlePiece->GetComponent<engine::Collider2D>()) << "the dragged piece finds no slot";
    // The dragged piece is made under the spawn point and follows the finger by its local position.
    const engine::Vector3 spawnPoint = PlaceIn(board->gameObject(), board->newSpawnPoint->gameObject());
    // Any offset of the spawn point would be added to the finger's position and shift the piece by
    // that much, so only rounding error is allowed.
    EXPECT_LT(std::hypot(spawnPoint.x, spawnPoint.y), 1e-4f) << "the dragged piece lies away from the finger";
    N::PuzzleDataManager* data = board->puzzleData.Get();
    // Ties a difficulty's board to its piece list so that one loop can check both. It holds
    // pointers into the data manager and owns nothing.
    struct Case {
        const char* name;
        engine::GameObject* slots;
        const std::vector<N::PuzzleDataManager::DifficultyPiecesData>* pieces;
    };
    // The indices of the first board checked. Easy has to come first in the list below, because an
    // empty set is what marks the first pass. With 3 pieces on Easy, Hard needs at least 4.
    std::set<int> easy;
    for (const Case& c :
         {Case{"Easy", data->Easy.Get(), &data->easyData}, Case{"Hard", data->Hard.Get(), &data->hardData}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.slots, nullptr) << "a difficulty without its board";
        EXPECT_GE(c.pieces->size(), 3u);
        std::set<int> pieces, slots;
        for (const auto& piece : *c.pieces) {
            EXPECT_TRUE(piece.pieceImage) << "piece " << piece.index << " has no picture";
            EXPECT_GT(piece.targetScale, 0.0f);
            // insert reports false for an index already present. Duplicates have to be caught
            // here, because the comparison of the two sets further down cannot see them.
            EXPECT_TRUE(pieces.insert(piece.index).second) << "two pieces " << piece.index;
        }
        // Filled in the same pass as slotSizes, so the same number means the same slot in both.
        // The fatal collider check comes before either is extended, which keeps them equally long.
        std::vector<engine::Vector3> at;
        std::vector<engine::Vector2> slotSizes;
        for (auto* slot : FindAll<N::PizzleIndexManager>(c.slots)) {
            EXPECT_EQ(slot->gameObject()->tag(), "PuzzlePiece") << "slot " << slot->index << " is never touched";
            auto* collider = slot->GetComponent<engine::BoxCollider2D>();
            ASSERT_TRUE(collider) << "slot " << slot->index << " is never touched";
            slotSizes.push_back(collider->size());
            EXPECT_TRUE(slot->GetComponent<engine::SpriteRenderer>());
            EXPECT_TRUE(slots.insert(slot->index).second) << "two slots " << slot->index;
            at.push_back(PlaceIn(c.slots, slot->gameObject()));
        }
        // With duplicates ruled out on both sides, equal sets mean one slot for each piece. Pieces
        // {0, 1, 2} against slots {0, 1, 3} would fail both for piece 2 and for slot 3.
        EXPECT_EQ(pieces, slots);
        // The board goes under the spawn point, at its own place; the screen is 12.8 x 7.2 units round the origin.
        const engine::Vector3 spawn =
            PlaceIn(board->gameObject(), board->newSpawnPoint->gameObject()) + c.slots->transform()->localPosition();
        for (std::size_t i = 0; i < at.size(); ++i) {
            // The whole touch area has to fit, not just its centre. Half of 12.8 is 6.4 and half
            // of 7.2 is 3.6, so a slot 1 unit wide may have its centre at most 5.9 units to either
            // side.
            const engine::Vector2 half = slotSizes[i] * 0.5f;
            EXPECT_LE(std::fabs(spawn.x + at[i].x) + half.x, 6.4f) << "slot " << i << " is off the screen";
            EXPECT_LE(std::fabs(spawn.y + at[i].y) + half.y, 3.6f) << "slot " << i << " is off the screen";
            // Starting at i + 1 compares each pair once and never a slot with itself; 4 slots give
            // 6 comparisons.
            for (std::size_t j = i + 1; j < at.size(); ++j)
                EXPECT_GT(std::hypot(at[i].x - at[j].x, at[i].y - at[j].y), 0.5f) << "slots " << i << ", " << j;
        }
        if (easy.empty())
            easy = pieces;
        else
            EXPECT_GT(pieces.size(), easy.size()) << "Hard has no more pieces than Easy";
    }
    N::PuzzleAnimationsManager* animations = board->puzzleAnimations.Get();
    ASSERT_NE(animations, nullptr);
    EXPECT_TRUE(animations->CompletionImage && animations->placementImage && animations->fadePanel);
    EXPECT_TRUE(animations->newNameSprite) << "the picture turns into nothing";
    EXPECT_TRUE(animations->notebookEmptyParent && animations->notebookWithName && animations->puzzleBox);
    // The notebook with the name and the finished picture must be present but not yet visible. One
    // is switched off and the other is fully transparent, so each is checked in its own way.
    EXPECT_FALSE(animations->notebookWithName->gameObject()->activeSelf()) << "the name is in the notebook already";
    EXPECT_FLOAT_EQ(animations->CompletionImage->color().a, 0.0f) << "the finished picture shows from the start";
    auto* sounds = Find<N::PuzzleAudioManager>(board->gameObject());
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->dragPiecesIntro && sounds->dragSFX && sounds->dropOnCorrentPlacementSFX &&
                sounds->stageOneCompletionVO && sounds->stageTwoCompletionVO && sounds->nameMoveIntoTheBookSFX &&
                sounds->placeNameInsideBookSFX && sounds->sfxAudioSource && sounds->jungleLoopSFX);
    EXPECT_FALSE(sounds->wrongPlacement.empty());
    EXPECT_FALSE(sounds->correntPlacement.empty());
}

// Stage two: every picture has its place in the jungle, with a rig that holds the animation it plays, and
// the basket lies farther from every place than a release that fills one (or a picture left in the basket
// would count as placed).
TEST_F(SecondSampleGameSceneTest, EveryJunglePictureHasItsPlaceAndARigAndTheBasketIsOutOfReachOfThem) {
    auto* board = EntryWith<N::PuzzleManager>();
    // The second stage is reached through the first stage's animations manager, so this also
    // checks the link that leads from one stage to the other.
    ASSERT_TRUE(board && board->puzzleAnimations && board->puzzleAnimations->secondStage);
    engine::GameObject* root = board->gameObject();
    auto* stage = board->puzzleAnimations->secondStage->GetComponent<N::StageTwoManager>();
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->gameObject()->activeSelf()) << "stage two shows before the picture is whole";
    ASSERT_TRUE(stage->junglePuzzlePiece && stage->boxImgInitialPosition && stage->boxImgFinalPosition &&
                stage->puzzlePieceParent);
    EXPECT_TRUE(stage->junglePuzzlePiece->GetComponent<engine::Collider2D>()) << "a dragged picture finds no place";
    EXPECT_GE(stage->stageTwoImages.size(), 2u);
    // Measured from the same root as the places below, so the distances are right although the
    // basket and the places may hang under different parents.
    const engine::Vector3 basket = PlaceIn(root, stage->boxImgFinalPosition->gameObject());
    std::vector<N::JunglePuzzleIndex*> places = FindAll<N::JunglePuzzleIndex>(stage->gameObject());
    std::set<int> indices;
    for (const auto& image : stage->stageTwoImages) {
        SCOPED_TRACE("picture " + std::to_string(image.index));
        EXPECT_TRUE(image.spineImage);
        EXPECT_TRUE(indices.insert(image.index).second) << "two pictures with one index";
        N::JunglePuzzleIndex* place = nullptr;
        // Pictures and places are matched by index, not by their order in the lists. The pointer
        // stays null when no place has the index.
        for (auto* p : places)
            if (p->myIndex == image.index) place = p;
        ASSERT_NE(place, nullptr) << "nowhere to go";
        EXPECT_EQ(place->gameObject()->tag(), "PuzzlePiece");
        EXPECT_TRUE(place->GetComponent<engine::BoxCollider2D>());
        ASSERT_TRUE(place->targetSpine && place->targetSpine->skeletonData());
        // The rig is searched for the exact name the place carries, so a renamed or misspelt
        // animation shows up here. The skeleton data was checked just before, because it is read
        // through on this line.
        EXPECT_NE(place->targetSpine->skeletonData()->FindAnimation(place->spineName), nullptr)
            << "no animation " << place->spineName;
        EXPECT_FALSE(place->targetSpine->gameObject()->activeSelf()) << "the friend is awake before it is placed";
        const engine::Vector3 at = PlaceIn(root, place->gameObject());
        // Straight-line distance: 1 unit across and 1 up is about 1.41 and too close, while 1
        // across and 1.2 up is about 1.56 and far enough.
        EXPECT_GT(std::hypot(at.x - basket.x, at.y - basket.y), 1.5f) << "a picture in the basket fills its place";
    }
    // The pictures have different indices and each found a place, so equal counts also mean that
    // no place is left over and that no two places share an index.
    EXPECT_EQ(indices.size(), places.size()) << "a place that no picture fills";
    for (const auto& branch : stage->branches) EXPECT_TRUE(branch);
}

TEST_F(SecondSampleGameSceneTest, TheQuizHasEnoughSpokenTrueAndFalseStatementsForHard) {
    auto* quiz = EntryWith<N::QuizManager>();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(quiz->quizData && quiz->quizQuestion && quiz->corrent && quiz->wrong);
    N::QuizDataManager* data = quiz->quizData.Get();
    EXPECT_TRUE(data->CheckLimits().empty()) << data->CheckLimits().front();
    // Each statement raises exactly one of these, chosen by its isCorrent flag, so together they
    // add up to the number of statements.
    int trues = 0, falses = 0;
    for (const auto& statement : data->quizQuestions) {
        EXPECT_FALSE(statement.question.empty());
        EXPECT_TRUE(statement.questionAudio) << "\"" << statement.question << "\" is not spoken";
        (statement.isCorrent ? trues : falses)++;
    }
    // Half of a game's statements must be available as true ones and half as false ones. A limit
    // of 6 needs at least 3 of each, and an odd limit could not be split evenly.
    for (const int limit : {data->numberOfQuestionsForEasy, data->numberOfQuestionsForHard}) {
        EXPECT_EQ(limit % 2, 0);
        EXPECT_GE(trues, limit / 2);
        EXPECT_GE(falses, limit / 2);
    }
    EXPECT_GT(data->numberOfQuestionsForHard, data->numberOfQuestionsForEasy);
    // The baskets lie apart by more than both drop distances, so no drop counts for both.
    const engine::Vector3 a = quiz->corrent->localPosition(), b = quiz->wrong->localPosition();
    EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), data->correntDistance + data->wrongDistance);
    auto* sounds = Find<N::QuizSoundManager>(quiz->gameObject());
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->quizIntroSound && sounds->success && sounds->fail && sounds->youFinishLastGameVO);
}

TEST_F(SecondSampleGameSceneTest, FollowTheDotsHasItsSurfaceItsVoicesAndAMarkerPath) {
    auto* tracking = EntryWith<N::TrackingManager>();
    ASSERT_NE(tracking, nullptr);
    EXPECT_GE(tracking->wellDoneClips.size(), 1u);
    for (const auto& clip : tracking->wellDoneClips) EXPECT_TRUE(clip);
    EXPECT_TRUE(tracking->followDots && tracking->_AlHaadiy && tracking->gameCompletionSFX);
    ASSERT_TRUE(tracking->scratchCardManager) << "nothing to trace";
    // The collider must sit on the same object as the card manager; one on a child would not
    // satisfy this check.
    EXPECT_NE(tracking->scratchCardManager->GetComponent<engine::Collider2D>(), nullptr)
        << "the finger's ray finds no surface to erase";
    ASSERT_TRUE(tracking->trackingAnimation);
    EXPECT_TRUE(tracking->trackingAnimation->dottedImage && tracking->trackingAnimation->filledImage);
    // The filled name is kept out of sight by a scale of 0, not by its alpha or by being switched
    // off, so the scale is what has to be tested.
    EXPECT_FLOAT_EQ(tracking->trackingAnimation->filledImage->transform()->localScale().x, 0.0f)
        << "the filled name shows before the end";
    ASSERT_TRUE(tracking->tutorialStart && tracking->circleObject);
    EXPECT_FALSE(tracking->tutorialStart->activeSelf()) << "the tutorial shows before the surface is filled";
    // Each stroke carries its own mover, path and marker. Two waypoints are the least that give a
    // path any length to move along, and the marker has to be a child so that it travels with the
    // stroke.
    for (const auto& stroke : tracking->dotsList) {
        ASSERT_TRUE(stroke);
        auto* mover = stroke->GetComponent<SplineMover>();
        ASSERT_TRUE(mover && mover->pathContainer) << "a stroke without its path";
        EXPECT_GE(mover->pathContainer->Waypoints.size(), 2u);
        EXPECT_GT(stroke->transform()->childCount(), 0) << "a stroke without its marker";
    }
}

TEST_F(SecondSampleGameSceneTest, TheChestsRigsHoldTheAnimationsItPlays) {
    auto* treasure = EntryWith<N::TreasureManager>();
    ASSERT_NE(treasure, nullptr);
    // The number must match the constant exactly, so adding or removing a voice in the content
    // means changing kOpenVoices as well.
    EXPECT_EQ(treasure->treasureOpenSound.size(), N::TreasureManager::kOpenVoices);
    for (const auto& voice : treasure->treasureOpenSound) EXPECT_TRUE(voice);
    ASSERT_TRUE(treasure->treasure && treasure->treasure->skeletonData());
    ASSERT_TRUE(treasure->sunRay && treasure->sunRay->skeletonData());
    // The names come from the component's own data and are looked up in two different rigs: the
    // first pair in the chest's, the second in the light's. A name that exists only in the other
    // rig does not count.
    const auto& spines = treasure->treasureSpines;
    for (const std::string& name : {spines.treasureIdleClose, spines.treasureOpen})
        EXPECT_NE(treasure->treasure->skeletonData()->FindAnimation(name), nullptr) << "no chest animation " << name;
    for (const std::string& name : {spines.sunRayIdle, spines.sunRayVisible})
        EXPECT_NE(treasure->sunRay->skeletonData()->FindAnimation(name), nullptr) << "no light animation " << name;
    EXPECT_TRUE(treasure->rewardData.reward && treasure->rewardData.animDuration > 0.0f);
    EXPECT_TRUE(treasure->fadePanel && treasure->audioSource && treasure->sfxAudioSource);
    EXPECT_TRUE(treasure->treasure->gameObject()->GetComponent<N::TreasureController>())
        << "the chest cannot be tapped";
}

}  // namespace namesgametest
