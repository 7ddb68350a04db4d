// The maze entry: strokes and their outcome, sampling, pop-back, the start point, obstacles, junction
// branches, the fail voices across copies and reloads, the letters flying in, the tutorial hand, and key R.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "names_game/MazeAnimationsManager.h"
#include "names_game/MazeCellsIndexManager.h"
#include "names_game/MazeDemoSelection.h"
#include "names_game/MazeGamePlay.h"
#include "names_game/MazeLettersIndex.h"
#include "names_game/MazeSoundsManager.h"
#include "names_game/MazeTutorialHand.h"
#include "names_game/PathController.h"
#include "names_game/TitleLetters.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/SceneDocument.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

namespace {

using engine::Vector3;

// The fixture maze, in world units (one cell a unit): the start point S at (-4, 0), the end point E at
// (4, 0); the corridor B1..B7 at y 0 between them, with the name's three letters on B2, B4 and B6; a decoy
// on U4 above B4; an obstacle above B3; and a free corridor L1..L7 at y -1.
constexpr Vector3 S{-4, 0, 0}, E{4, 0, 0}, U4{0, 1, 0}, Wall{-1, 1, 0};
// x is i - 4, so B1 is at -3 and B7 at 3, each one cell away from the start or end point beside
// it.
constexpr Vector3 B(int i) { return {static_cast<float>(i) - 4.0f, 0, 0}; }
constexpr Vector3 L(int i) { return {static_cast<float>(i) - 4.0f, -1, 0}; }

// Cell numbers: the children of the path in order, from 1.
constexpr int kB1 = 1;
// Holds because BuildMaze adds B1 to B7 first: B1 is cell 1 and B7 is cell 7.
constexpr int CellB(int i) { return kB1 + i - 1; }
// The cell added right after the seven of row B; L1 to L7 follow as 9 to 15. Adding cells in
// another order in BuildMaze changes these numbers.
constexpr int kU4 = 8;

// Both ends are included: Row(B, 1, 3) gives B1, B2 and B3. If `from` is greater than `to`, the
// result is empty.
std::vector<Vector3> Row(Vector3 (*at)(int), int from, int to) {
    std::vector<Vector3> points;
    for (int i = from; i <= to; ++i) points.push_back(at(i));
    return points;
}
// Strings the parts together in order, so {S}, a row and {E} make one continuous stroke.
std::vector<Vector3> Join(std::initializer_list<std::vector<Vector3>> parts) {
    std::vector<Vector3> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// How one maze template of the fixture differs.
struct MazeOptions {
    // Must stay the first field: BuildEntry's default for the hard maze is written {false}, which
    // sets this one by position.
    bool easy = true;
    // Turns B4 into a corner with two branches, B5 to B7 straight on and U4 above.
    bool junction = false;
    // When false, the list of fail voices stays empty, which the maze reports as it loads.
    bool failVoices = true;
};

}  // namespace

// Fixture for the maze entry. BuildEntry sets up the shell with two maze templates, Start runs it
// until the maze takes input, and the finger helpers draw. The mazes built here are templates;
// what a test sees is a copy, and a failed maze is replaced by a new copy. The static helpers
// therefore look up the current instance on each call.
class MazeTest : public NamesGameFixture {
protected:
    // The path mask covers layer 8 only, so the letters' own boxes on layer 9 are left out when
    // the finger looks for cells.
    static constexpr int kPathLayer = 8, kLetterLayer = 9;
    static constexpr float kFlight = 0.1f;
    static constexpr float kHandDelay = 1.0f, kHandMove = 0.5f, kHandAgain = 1.0f;
    static constexpr float kDimTitle = 0.3f;

    static engine::GameObject* TemplateChild(engine::GameObject* parent, const std::string& name, Vector3 at = {},
                                             bool active = true) {
        // Made as a template object, so it belongs to the pattern that is copied and is not itself
        // part of the running scene.
        auto* object = engine::GameObject::CreateTemplate(name);
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition(at);
        object->SetActive(active);
        return object;
    }
    static engine::SpriteRenderer* Sprite(engine::GameObject* object, float alpha) {
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetColor({1, 1, 1, alpha});
        return renderer;
    }
    static void Box(engine::GameObject* object, float size, int layer, const char* tag) {
        object->SetLayer(layer);
        // The letters pass null here and stay untagged.
        if (tag) object->SetTag(tag);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize({size, size});
        box->SetIsTrigger(true);
    }

    // One maze template (named `name`) of the fixture layout.
    engine::GameObject* BuildMaze(const std::string& name, MazeOptions options = {}) {
        auto* maze = engine::GameObject::CreateTemplate(name);
        maze->AddComponent<engine::AudioSource>();
        auto* cells = maze->AddComponent<N::MazeCellsIndexManager>();
        // The field is a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256.
        cells->pathLayer = 1 << kPathLayer;
        // Must agree with the letters below: three have indices 1 to 3, while the decoy has 0.
        maze->AddComponent<N::MazeGamePlay>()->totalLetters = 3;
        auto* animations = maze->AddComponent<N::MazeAnimationsManager>();
        animations->easy = options.easy;
        animations->animationCompletionDuration = kFlight;
        auto* sounds = maze->AddComponent<N::MazeSoundsManager>();
        // The tests find these clips by name and time some of them by length, so changing either
        // changes what Heard, Voices and the timing checks see.
        sounds->letterTouch = engine::Ref<engine::AudioClip>(Clip("touch", 0.2f));
        sounds->gameCompletionSFX = engine::Ref<engine::AudioClip>(Clip("completion sfx", 0.3f));
        sounds->gameCompletionVO = engine::Ref<engine::AudioClip>(Clip("completion voice", 1.0f));
        sounds->gameCompletionStoryVO = engine::Ref<engine::AudioClip>(Clip("story voice", 0.5f));
        sounds->failGameFirstTime = engine::Ref<engine::AudioClip>(Clip("first fail", 0.5f));
        if (options.failVoices)
            for (const char* voice : {"fail 1", "fail 2"}) sounds->gameFailVO.emplace_back(Clip(voice, 0.5f));
        sounds->letterPlacementSFX = engine::Ref<engine::AudioClip>(Clip("placement", 0.1f));
        sounds->reSetGameSFX = engine::Ref<engine::AudioClip>(Clip("reset", 0.1f));
        sounds->drawPathSFX = engine::Ref<engine::AudioClip>(Clip("draw", 0.1f));

        auto* pathRoot = TemplateChild(maze, "Path");
        // The order of this object's children gives the cell numbers, so nothing but cells may be
        // put under it.
        cells->path = engine::Ref<engine::Transform>(pathRoot->transform());
        std::vector<N::PathController*> b;
        // Makes a cell one unit square, so neighbours touch and a row has no gaps. Its picture is
        // child 0 and starts transparent; the pop-back test reads its alpha through GetChild(0).
        auto cell = [&](const std::string& cellName, Vector3 at) {
            auto* object = TemplateChild(pathRoot, cellName, at);
            Box(object, 1.0f, kPathLayer, "MazePath");
            Sprite(TemplateChild(object, "Path sprite"), 0.0f);
            return object->AddComponent<N::PathController>();
        };
        for (int i = 1; i <= 7; ++i) b.push_back(cell("B" + std::to_string(i), B(i)));
        N::PathController* u4 = cell("U4", U4);
        for (int i = 1; i <= 7; ++i) cell("L" + std::to_string(i), L(i));
        if (options.junction) {
            // The vector counts from 0, so b[3] is B4 and the loop below adds b[4] to b[6], which
            // are B5, B6 and B7.
            N::PathController* corner = b[3];
            corner->isCorner = true;
            corner->cornerPaths.resize(2);
            for (int i = 4; i < 7; ++i) corner->cornerPaths[0].path.emplace_back(b[i]);
            corner->cornerPaths[1].path.emplace_back(u4);
        }
        // The start and end points share the cells' layer but hang under the maze rather than the
        // path, so they get no cell number. Their tags tell them apart.
        Box(TemplateChild(maze, "Start", S), 1.0f, kPathLayer, "StartingPoint");
        Box(TemplateChild(maze, "End", E), 1.0f, kPathLayer, "EndPoint");
        auto* wall = TemplateChild(maze, "Wall", Wall);
        Box(wall, 1.0f, kPathLayer, "Obstracle");
        animations->obstracles.emplace_back(Sprite(wall, 1.0f));
        // Starts transparent; the win test expects its alpha to be 1 afterwards.
        animations->AlHaadiy =
            engine::Ref<engine::SpriteRenderer>(Sprite(TemplateChild(maze, "Name", {0, 3, 0}), 0.0f));
        animations->AlHaadiyWord =
            engine::Ref<engine::SpriteRenderer>(Sprite(TemplateChild(maze, "Word", {0, 3, 0}, false), 0.0f));

        auto* letters = TemplateChild(maze, "Letters");
        // The title row starts hidden. It is up once the letters have landed and goes away again
        // after a win.
        auto* title = TemplateChild(maze, "Title", {}, false);
        animations->titleLettersParent = engine::Ref<engine::GameObject>(title);
        auto letter = [&](const std::string& letterName, Vector3 at, int index) {
            auto* object = TemplateChild(letters, letterName, at);
            Sprite(object, 0.0f);
            // A box of 0.6 stays well inside its cell: the letter on B2 covers x -2.3 to -1.7, so
            // a finger on the centre of B1 or B3 does not touch it.
            Box(object, 0.6f, kLetterLayer, nullptr);
            object->AddComponent<N::MazeLettersIndex>()->letterIndex = index;
            return object;
        };
        for (int i = 1; i <= 3; ++i) {
            // i runs from 1 to 3, which puts the letters on B2, B4 and B6. Their title partners
            // stand at x 1, 0 and -1, so the title row runs from right to left.
            auto* inMaze = letter("Letter" + std::to_string(i), B(2 * i), i);
            auto* flying = TemplateChild(title, "Title" + std::to_string(i), {2.0f - i, 4, 0});
            Sprite(flying, 1.0f);
            animations->mazeLettersData.push_back({engine::Ref<engine::Transform>(inMaze->transform()),
                                                   engine::Ref<engine::Transform>(flying->transform())});
        }
        // Index 0 marks a letter outside the name. A path over it loses even when it holds the
        // three right letters, as the OneDecoy stroke shows.
        letter("Decoy", U4, 0);
        // B2 lights a dim title letter while it lies on the path.
        auto* lit = TemplateChild(title, "Lit", {-2, 3, 0});
        Sprite(lit, kDimTitle);
        // b[1] is B2, the cell that also carries the first letter.
        b[1]->gameObject()->AddComponent<N::TopLettersAnimationController>()->titleLetters =
            engine::Ref<N::TitleLetters>(lit->AddComponent<N::TitleLetters>());

        auto* handObject = TemplateChild(maze, "Hand", {-4, -2, 0});
        Sprite(handObject, 0.0f);
        auto* hand = handObject->AddComponent<N::MazeTutorialHand>();
        // Short times, so the tutorial test can watch the hand appear, move, vanish and return
        // within a few seconds.
        hand->startingDelay = kHandDelay;
        hand->duration = kHandMove;
        hand->reAppearDuration = kHandAgain;
        hand->targetPos = {-2, -2, 0};
        cells->tutorial = engine::Ref<N::MazeTutorialHand>(hand);
        return maze;
    }

    // The shell with one maze entry (Easy and Hard mazes built with these options).
    void BuildEntry(MazeOptions easy = {}, MazeOptions hard = {false}) {
        BuildShell();
        N::AlHaadiyMiniGames entry = Entry("Maze");
        auto* selection = entry.miniGame->AddComponent<N::MazeDemoSelection>();
        // The entry receives the templates and makes a copy of the one that matches the
        // difficulty.
        selection->easy = engine::Ref<engine::GameObject>(BuildMaze("EasyMaze", easy));
        selection->hard = engine::Ref<engine::GameObject>(BuildMaze("HardMaze", hard));
        shell->alHaadiyMiniGames.push_back(entry);
    }
    // Runs the shell to the maze (entry 0) and waits until its letters have landed.
    void Start(N::AlHaadiyGameDifficulty difficulty = N::AlHaadiyGameDifficulty::Easy) {
        Wake();
        // Set before the intro ends, because the maze copy appears once it has ended and is made
        // for the difficulty in force then.
        shell->AlhaadiyGameDifficulty = difficulty;
        EndIntro();
        WaitForInput();
    }
    static void WaitForInput() {
        // The null check comes first because there is no maze instance until the entry has made
        // its copy.
        ASSERT_TRUE(RunUntil([] { return Maze() && Maze()->isLettersAnimationComplete; }, 3.0));
    }

    static N::MazeCellsIndexManager* Maze() { return N::MazeCellsIndexManager::Instance(); }
    static N::MazeSoundsManager* Sounds() { return N::MazeSoundsManager::Instance(); }
    static N::MazeDemoSelection* Selection() { return N::MazeDemoSelection::Instance(); }
    static N::PathController* Cell(int index) {
        engine::Transform* path = Maze()->path.Get();
        // Cell numbers start at 1 and child positions at 0.
        return path->GetChild(index - 1)->gameObject()->GetComponent<N::PathController>();
    }
    // Searches inactive objects too, since several of the named parts start hidden. The same names
    // exist in both templates and in every copy, so the parent test keeps just the current maze's
    // object. Returns null when nothing matches.
    static engine::GameObject* Named(const std::string& name) {
        for (auto* transform : engine::Runtime::Get().FindObjectsOfType<engine::Transform>(true))
            if (transform->gameObject()->name() == name && transform->IsChildOf(Maze()->transform()))
                return transform->gameObject();
        return nullptr;
    }
    // Lists the drawn cells from the first to the latest, so tests can compare order as well as
    // content.
    static std::vector<int> PathCells() {
        std::vector<int> cells;
        for (auto& cell : Maze()->stackOfPath) cells.push_back(cell->CellIndex);
        return cells;
    }
    // Takes the sounds manager explicitly because a lost maze is replaced. A test that fetched the
    // pointer before the stroke goes on reading the copy that played the sounds, while the shorter
    // overload reads the current one.
    static int Heard(N::MazeSoundsManager* sounds, const std::string& clip) {
        const auto& played = sounds->played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](engine::AudioClip* c) { return c->name() == clip; }));
    }
    static int Heard(const std::string& clip) { return Heard(Sounds(), clip); }
    // Leaves out the sounds that accompany drawing and letters, so the reset, fail and completion
    // sounds remain in the order they were played.
    static std::vector<std::string> Voices(N::MazeSoundsManager* sounds) {
        std::vector<std::string> names;
        for (engine::AudioClip* clip : sounds->played())
            if (clip->name() != "draw" && clip->name() != "placement" && clip->name() != "touch")
                names.push_back(clip->name());
        return names;
    }

    engine::Vector2 Screen(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void FingerDown(Vector3 world) {
        // Input is fed in screen coordinates, and each finger helper runs one frame so that its
        // event is handled before the next is fed.
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, Screen(world));
        Frames(1);
    }
    void FingerTo(Vector3 world) {
        engine::Input::FeedPointerMove(engine::Input::kMousePointerId, Screen(world));
        Frames(1);
    }
    // The lift is reported at screen position (0, 0), not where the finger last was, so no test
    // here may rely on the place of the release.
    void FingerUp() {
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {0, 0});
        Frames(1);
    }
    // Presses on the first point, holds a frame there, then moves through the rest, one point a frame.
    void Stroke(const std::vector<Vector3>& points) {
        // Needs at least one point and does not lift the finger. The tests use that to carry on
        // with FingerTo from the last point.
        FingerDown(points.front());
        FingerTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) FingerTo(points[i]);
    }

    // Log lines that contain `text`, from now on.
    struct LogLines {
        // The handler captures this object's address, so the object must stay where it was created
        // until its destructor removes the handler.
        explicit LogLines(std::string text) : text_(std::move(text)) {
            token_ = engine::Debug::AddLogHandler([this](const std::string& line, const std::string&, engine::LogType) {
                if (line.find(text_) != std::string::npos) lines.push_back(line);
            });
        }
        // Without this, a log line written after the scope ends would reach a destroyed object.
        ~LogLines() { engine::Debug::RemoveLogHandler(token_); }
        std::vector<std::string> lines;

    private:
        std::string text_;
        engine::Event<const std::string&, const std::string&, engine::LogType>::Token token_{};
    };
};

// ---- strokes and their outcome ----

struct StrokeCase {
    const char* name;
    std::vector<Vector3> stroke;
    bool wins;
    N::AlHaadiyGameDifficulty difficulty = N::AlHaadiyGameDifficulty::Easy;
};

// GoogleTest finds this overload by argument type and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class MazeStrokeTest : public MazeTest, public ::testing::WithParamInterface<StrokeCase> {};

// Runs one stroke to the end point and follows the outcome. A win shows Next and keeps the maze; a
// loss plays the reset sound and the first-fail voice and brings a fresh copy of the same
// difficulty.
TEST_P(MazeStrokeTest, TheEndPointChecksTheLettersOnThePath) {
    const StrokeCase& c = GetParam();
    BuildEntry();
    Start(c.difficulty);
    // Fetched before the stroke, because after a loss Instance() gives the replacement.
    N::MazeCellsIndexManager* first = Maze();
    N::MazeSoundsManager* sounds = Sounds();
    Stroke(c.stroke);
    // Becomes true at the end point for losing strokes too; the checks below tell whether the maze
    // was won.
    ASSERT_TRUE(first->isGameCompleted) << "the stroke did not reach the end point";
    const double ended = engine::Time::time();
    FingerUp();
    if (c.wins) {
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.3));
        EXPECT_TRUE(first->isGameOver);
        EXPECT_EQ(Heard(sounds, "completion sfx"), 1);
        EXPECT_EQ(Heard(sounds, "reset"), 0);
        // Longer than the 2.5 s after which a lost maze is replaced, so a wrong replacement would
        // have shown up by the next check.
        Seconds(3.0);
        EXPECT_EQ(Selection()->mazesMade(), 1) << "a won maze was replaced";
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return Heard(sounds, "reset") == 1; }, 0.3));
    EXPECT_EQ(Voices(sounds), (std::vector<std::string>{"reset", "first fail"}));
    EXPECT_FALSE(NextShown());
    // The letters are checked 0.1 s after the end point and the copy follows 2.5 s later, so it is
    // due after 2.6 s. The allowance below is four frames, about 0.07 s.
    ASSERT_TRUE(RunUntil([] { return Selection()->mazesMade() == 2; }, 3.0));
    EXPECT_NEAR(engine::Time::time() - ended, 0.1 + 2.5, 4 / 60.0) << "the fresh copy comes 2.5 s after the check";
    Frames(1);
    ASSERT_NE(Maze(), nullptr);
    EXPECT_NE(Maze(), first);
    EXPECT_EQ(Maze()->PathSize(), 0);
    // The engine adds "(Clone)" to a copy's name, so the name tells which template it was made
    // from.
    const char* expected = c.difficulty == N::AlHaadiyGameDifficulty::Hard ? "HardMaze(Clone)" : "EasyMaze(Clone)";
    EXPECT_EQ(Selection()->refObject->name(), expected) << "the fresh copy is of another difficulty";
}

// AllLetters collects letters 1 to 3 on row B. OneDecoy collects the same three but turns aside
// over U4. OneLetterFewer drops to row L after B5 and so misses the letter on B6. NoLetter stays
// on row L. OneDecoy runs on Hard, so the difficulty of a replacement is checked for both
// settings.
INSTANTIATE_TEST_SUITE_P(Strokes, MazeStrokeTest,
                         ::testing::Values(StrokeCase{"AllLetters", Join({{S}, Row(B, 1, 7), {E}}), true},
                                           StrokeCase{"OneDecoy", Join({{S}, Row(B, 1, 4), {U4}, Row(B, 5, 7), {E}}),
                                                      false, N::AlHaadiyGameDifficulty::Hard},
                                           StrokeCase{"OneLetterFewer", Join({{S}, Row(B, 1, 5), Row(L, 5, 7), {E}}),
                                                      false},
                                           StrokeCase{"NoLetter", Join({{S}, Row(L, 1, 7), {E}}), false}),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST_F(MazeTest, TwoReplacementsInARowLeaveOneFreshMaze) {
    BuildEntry();
    Start();
    Selection()->RestartMazeGame();
    // Asked for again before a frame has run. The count must rise from 1 to 2, not 3, and one maze
    // must be left.
    Selection()->RestartMazeGame();
    Frames(5);
    EXPECT_EQ(Selection()->mazesMade(), 2);
    // Inactive objects are searched as well, so a hidden leftover copy would be counted.
    const auto copies = engine::Runtime::Get().FindObjectsOfType<N::MazeCellsIndexManager>(true);
    EXPECT_EQ(copies.size(), 1u) << "two mazes on screen";
}

// ---- drawing ----

TEST_F(MazeTest, AFastStrokeIsSampledSoNoCellIsSkipped) {
    BuildEntry();
    Start();
    FingerDown(S);
    FingerTo(S);
    // The finger jumps from x -4 to x 1 in one frame. Looking at the end position alone would find
    // just B5; the points sampled in between find B1 to B4.
    FingerTo(B(5));  // five cells in one frame
    EXPECT_EQ(PathCells(), (std::vector<int>{CellB(1), CellB(2), CellB(3), CellB(4), CellB(5)}));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Cell(CellB(i))->IsActive) << "B" << i;
}

TEST_F(MazeTest, GeneratePointsGivesTheCentresOfEqualPiecesAndNothingForZero) {
    // 40 units cut into 20 pieces gives pieces of 2 units with centres at 1, 3 and so on up to 39,
    // so neither end point itself is returned.
    const auto points = N::MazeCellsIndexManager::GeneratePoints({0, 0, 0}, {40, 0, 0}, 20);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_FLOAT_EQ(points.front().x, 1.0f);
    EXPECT_FLOAT_EQ(points.back().x, 39.0f);
    // Opened after the valid call, so the one line counted comes from the request for 0 pieces,
    // which returns an empty list.
    LogLines errors("chunkAmount Distance must be > 0 instead of 0");
    EXPECT_TRUE(N::MazeCellsIndexManager::GeneratePoints({0, 0, 0}, {40, 0, 0}, 0).empty());
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(MazeTest, BackOverAnEarlierCellPopsEveryLaterCellWithOneLineEach) {
    BuildEntry();
    Start();
    Stroke(Join({{S}, Row(B, 1, 5)}));
    LogLines removed("YV removed ");
    // Moves from B5 back to B2 in one frame. The latest cell leaves first, so the log reads B5,
    // B4, B3, and B2 itself stays as the new end of the path.
    FingerTo(B(2));
    EXPECT_EQ(PathCells(), (std::vector<int>{CellB(1), CellB(2)}));
    EXPECT_EQ(removed.lines, (std::vector<std::string>{"YV removed " + std::to_string(CellB(5)),
                                                       "YV removed " + std::to_string(CellB(4)),
                                                       "YV removed " + std::to_string(CellB(3))}));
    // The cells get one more frame to hide their pictures before the alpha is read.
    Frames(1);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(Cell(CellB(i))->IsActive) << "B" << i;
        auto* sprite = Cell(CellB(i))->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
        EXPECT_FLOAT_EQ(sprite->color().a, 0.0f) << "B" << i << " still shows the path";
    }
    FingerTo(B(3));
    EXPECT_EQ(PathCells(), (std::vector<int>{CellB(1), CellB(2), CellB(3)})) << "drawing goes on from B2";
}

// The first stroke touches two letters of the name and the decoy, then returns to the start point
// by way of y 2, above the cells and the obstacle. If those letters still counted, the correct
// path drawn afterwards would lose.
TEST_F(MazeTest, TheStartPointClearsThePathAndLettersUnderTheAbandonedStrokeDoNotCount) {
    BuildEntry();
    Start();
    // Over the decoy, then round through empty space back onto the start point.
    Stroke(Join({{S}, Row(B, 1, 4), {U4, {0, 2, 0}, {-4, 2, 0}, S}}));
    // The return to the start point empties the path but leaves drawing on, so the finger can
    // continue without being lifted.
    EXPECT_EQ(Maze()->PathSize(), 0);
    EXPECT_TRUE(Maze()->canDrawPath);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Cell(CellB(i))->IsActive) << "B" << i;
    EXPECT_FALSE(Cell(kU4)->IsActive) << "the decoy's cell stayed on the shown path";
    // On without lifting: the right path wins.
    for (const Vector3& point : Join({Row(B, 1, 7), {E}})) FingerTo(point);
    FingerUp();
    EXPECT_TRUE(RunUntil([&] { return NextShown(); }, 0.3));
}

TEST_F(MazeTest, AnObstacleStopsDrawingUntilTheFingerIsBackOnTheLastCell) {
    BuildEntry();
    Start();
    Stroke(Join({{S}, Row(B, 1, 3)}));
    // Goes straight up from B3, so the obstacle is met while B3 is the last cell drawn.
    FingerTo(Wall);
    EXPECT_FALSE(Maze()->canDrawPath);
    FingerTo(B(4));  // not the last cell: nothing is drawn
    EXPECT_EQ(Maze()->PathSize(), 3);
    // Touching the last cell turns drawing on again without adding that cell a second time; the
    // path then grows by B4 alone.
    FingerTo(B(3));
    EXPECT_TRUE(Maze()->canDrawPath);
    FingerTo(B(4));
    EXPECT_EQ(PathCells(), (std::vector<int>{CellB(1), CellB(2), CellB(3), CellB(4)}));
}

TEST_F(MazeTest, APressAwayFromTheStartDoesNotDraw) {
    BuildEntry();
    Start();
    // The press lands on B1, not on the start point, so moving over B2 and B3 must add nothing.
    Stroke(Row(B, 1, 3));
    EXPECT_FALSE(Maze()->canDrawPath);
    EXPECT_EQ(Maze()->PathSize(), 0);
}

TEST_F(MazeTest, ACellLightsItsTitleLetterWhileItLiesOnThePath) {
    BuildEntry();
    Start();
    // Named returns the current copy's renderer; the template's would not change.
    auto* lit = Named("Lit")->GetComponent<engine::SpriteRenderer>();
    Stroke(Join({{S}, Row(B, 1, 2)}));
    Frames(1);
    EXPECT_FLOAT_EQ(lit->color().a, 1.0f);
    // Going back to B1 takes B2 off the path, and the title letter must return to its original
    // alpha of 0.3, not to 0.
    FingerTo(B(1));
    Frames(1);
    EXPECT_FLOAT_EQ(lit->color().a, kDimTitle) << "the title letter stayed lit after its cell left the path";
}

// ---- junctions ----

TEST_F(MazeTest, AJunctionHidesTheOtherBranchesAndShowsThemAgainWhenTheFingerComesBack) {
    BuildEntry({.junction = true});
    Start();
    N::PathController* up = Cell(kU4);
    // Passes the corner B4 and enters the straight branch at B5, which settles the choice between
    // the two branches.
    Stroke(Join({{S}, Row(B, 1, 5)}));
    EXPECT_FALSE(up->gameObject()->activeSelf()) << "entering the straight branch leaves the upper one shown";
    EXPECT_TRUE(Cell(CellB(6))->gameObject()->activeSelf());
    // The finger has not reached B6 yet: the whole chosen branch is marked as soon as its first
    // cell is entered.
    EXPECT_TRUE(Cell(CellB(6))->IsUserPath);
    FingerTo(B(4));
    EXPECT_TRUE(up->gameObject()->activeSelf()) << "back on the junction, the upper branch shows again";
    // After the finger has backed out once, entering the same branch again draws B5 but hides
    // nothing, so U4 is expected to stay visible.
    FingerTo(B(5));
    EXPECT_TRUE(up->gameObject()->activeSelf()) << "entering a branch again after backing out of it hid a cell";
    EXPECT_EQ(PathCells(), (std::vector<int>{CellB(1), CellB(2), CellB(3), CellB(4), CellB(5)}));
}

TEST_F(MazeTest, AMazeReadFromItsTemplateDocumentKeepsItsCellsJunctionsAndLetters) {
    BuildEntry({.junction = true});
    N::MazeDemoSelection* selection = shell->alHaadiyMiniGames[0].miniGame->GetComponent<N::MazeDemoSelection>();
    // Saves the template to JSON, loads it back and uses the result in place of the original. The
    // strokes then show whether the references between objects survived.
    const nlohmann::json document = engine::SceneDocument::SaveObject(selection->easy.Get());
    auto loaded = engine::SceneDocument::LoadTemplate(document, "EasyMaze.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Must happen before Start, since the copy is made from whatever the entry refers to at that
    // moment.
    selection->easy = engine::Ref<engine::GameObject>(loaded.value());
    Start();
    EXPECT_EQ(Maze()->tutorial->startingDelay, kHandDelay);
    Stroke(Join({{S}, Row(B, 1, 5)}));
    EXPECT_FALSE(Cell(kU4)->gameObject()->activeSelf()) << "the junction lost its branches";
    // Finishes the stroke begun above. The win depends on the letter indices and on the letter
    // total, so both must have come through the document.
    for (const Vector3& point : Join({Row(B, 6, 7), {E}})) FingerTo(point);
    FingerUp();
    EXPECT_TRUE(RunUntil([&] { return NextShown(); }, 0.3)) << "the letters or their count were lost";
}

// ---- the win ----

TEST_F(MazeTest, TheWinEndsInputAndPlaysTheStoryVoiceAfterTheCompletionVoice) {
    BuildEntry();
    Start();
    N::MazeSoundsManager* sounds = Sounds();
    Stroke(Join({{S}, Row(B, 1, 7), {E}}));
    FingerUp();
    ASSERT_TRUE(RunUntil([&] { return Heard(sounds, "completion voice") == 1; }, 1.0));
    // Time is taken from the start of the completion voice. That clip lasts 1.0 s and the story
    // voice follows 0.2 s after its end, so 1.2 s is expected, give or take two frames.
    const double voice = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return Heard(sounds, "story voice") == 1; }, 2.0));
    EXPECT_NEAR(engine::Time::time() - voice, 1.0 + 0.2, 2 / 60.0);
    EXPECT_FALSE(Named("Title")->activeSelf()) << "the title row stayed up after the win";
    EXPECT_FLOAT_EQ(Named("Name")->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
    // This stroke starts on the start point, which would normally clear the path. The size staying
    // at 7 shows that a won maze neither clears nor extends it.
    Stroke(Join({{S}, Row(L, 1, 3)}));
    EXPECT_EQ(Maze()->PathSize(), 7) << "a won maze took input";
}

TEST_F(MazeTest, TheObstacleFadeOutShowsTheWordAndThenNext) {
    BuildEntry();
    Start();
    // Both objects are looked up first and kept, because their active flags are what the test
    // watches.
    engine::GameObject* wall = Named("Wall");
    engine::GameObject* word = Named("Word");
    // Called directly, without winning the maze first. The word is due after 0.2 s, and Next 0.3 s
    // after that, at 0.5 s.
    N::MazeAnimationsManager::Instance()->PlayObstraclesFadeOutAnimation();
    const double started = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return word->activeSelf(); }, 1.0));
    EXPECT_NEAR(engine::Time::time() - started, 0.2, 3 / 60.0);
    ASSERT_TRUE(RunUntil([&] { return !wall->activeSelf(); }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 1.0));
    EXPECT_NEAR(engine::Time::time() - started, 0.2 + 0.3, 4 / 60.0);
    EXPECT_FLOAT_EQ(word->transform()->localScale().x, 1.1f);
}

// ---- letters ----

TEST_F(MazeTest, OnEasyALetterOfTheNamePopsOutWithASoundAndOnHardItStaysStill) {
    for (const bool easy : {true, false}) {
        SCOPED_TRACE(easy ? "Easy" : "Hard");
        // The default options for the hard maze say the same; both are spelled out here because
        // the difference is what this test compares.
        BuildEntry({.easy = true}, {.easy = false});
        Start(easy ? N::AlHaadiyGameDifficulty::Easy : N::AlHaadiyGameDifficulty::Hard);
        engine::Transform* letter = Named("Letter1")->transform();
        Stroke(Join({{S}, Row(B, 1, 2)}));
        // A look in the middle of the bounce, while the letter is still enlarged on Easy. Half a
        // second later it must be back at scale 1.
        Seconds(0.2);
        EXPECT_EQ(Heard("touch"), easy ? 1 : 0);
        if (easy)
            EXPECT_GT(letter->localScale().x, 1.0f);
        else
            EXPECT_FLOAT_EQ(letter->localScale().x, 1.0f);
        Seconds(0.5);
        EXPECT_FLOAT_EQ(letter->localScale().x, 1.0f) << "the bounce does not come back";
        FingerTo(B(3));
        FingerTo(U4);  // the decoy never reacts
        Seconds(0.2);
        EXPECT_EQ(Heard("touch"), easy ? 1 : 0);
        FingerUp();
        engine::Object::DestroyImmediate(shellRoot);
        // Lets the destroyed shell and maze disappear before the second round builds its own, so
        // the lookups of the current maze do not find the old one.
        Frames(3);
    }
}

// ---- the start animation ----

TEST_F(MazeTest, TheMazeTakesNoInputWhileTheLettersFlyIn) {
    BuildEntry();
    Wake();
    EndIntro();
    // Start is not used here because it waits until the letters have landed, and this test needs
    // the time before that.
    ASSERT_TRUE(RunUntil([] { return Maze() != nullptr; }, 1.0));
    // With a flight of 0.1 s for each of three letters, the landing is expected after 0.05 + 3 x
    // 0.11 = 0.38 s.
    const double appeared = engine::Time::time();
    FingerDown(S);
    FingerTo(S);
    FingerTo(B(1));
    FingerTo(B(2));
    // Checks the test's own premise: if the letters had already landed, an empty path would prove
    // nothing.
    ASSERT_FALSE(Maze()->isLettersAnimationComplete) << "the fixture's flight is too short to draw in";
    EXPECT_EQ(Maze()->PathSize(), 0);
    EXPECT_FALSE(Maze()->canDrawPath);
    FingerUp();
    ASSERT_TRUE(RunUntil([] { return Maze()->isLettersAnimationComplete; }, 2.0));
    // Three frames, then per letter its flight and 0.01 s (each wait ends up to a frame late).
    EXPECT_NEAR(engine::Time::time() - appeared, 3 / 60.0 + 3 * (kFlight + 0.01), 7 / 60.0);
    EXPECT_TRUE(Named("Title")->activeSelf());
    Stroke(Join({{S}, Row(B, 1, 2)}));
    EXPECT_EQ(Maze()->PathSize(), 2);
}

// ---- the tutorial hand ----

TEST_F(MazeTest, TheTutorialHandRepeatsWhileNothingIsDrawnAndHidesForGoodWhenDrawingStarts) {
    // Drawing starts while the hand moves, or while it fades out at the end of its move.
    for (const float into : {0.1f, kHandMove + 0.1f}) {
        // The values are 0.1 s, during the 0.5 s move, and 0.6 s, during the fade after it.
        // Drawing has to stop the hand in both stages.
        SCOPED_TRACE(into);
        BuildEntry();
        Wake();
        EndIntro();
        // Waits for the maze to appear rather than for its letters to land, because the hand's
        // delay is measured from this moment.
        ASSERT_TRUE(RunUntil([] { return Maze() != nullptr; }, 1.0));
        const double appeared = engine::Time::time();
        N::MazeTutorialHand* hand = Maze()->tutorial.Get();
        ASSERT_NE(hand, nullptr);
        engine::GameObject* handObject = hand->gameObject();
        Frames(1);
        EXPECT_FALSE(handObject->activeSelf()) << "the hand shows before its delay";
        ASSERT_TRUE(RunUntil([&] { return handObject->activeSelf(); }, kHandDelay + 0.5));
        EXPECT_NEAR(engine::Time::time() - appeared, kHandDelay, 3 / 60.0);
        ASSERT_TRUE(RunUntil([&] { return !handObject->activeSelf(); }, kHandMove + 0.5));
        // The hand has to be back at its starting place when it hides, or its next move would
        // begin at the target.
        EXPECT_EQ(hand->transform()->localPosition(), Vector3(-4, -2, 0));
        ASSERT_TRUE(RunUntil([&] { return handObject->activeSelf(); }, kHandAgain + 0.5)) << "the hand did not repeat";
        Seconds(into);
        // Confirms that the hand is still visible at the chosen moment; otherwise its being hidden
        // after the press would show nothing.
        ASSERT_TRUE(handObject->activeSelf());
        FingerDown(S);
        EXPECT_FALSE(handObject->activeSelf()) << "drawing started and the hand stayed";
        // The position is reset in the frame that hides the hand, even when the move was cut
        // short.
        EXPECT_EQ(hand->transform()->localPosition(), Vector3(-4, -2, 0));
        FingerTo(B(1));
        FingerUp();
        // Six seconds is more than twice the delay, move and pause together (1.0 + 0.5 + 1.0 s),
        // so a hand that was still repeating would be seen.
        EXPECT_FALSE(RunUntil([&] { return handObject->activeSelf(); }, 6.0)) << "the hand came back over a drawn path";
        engine::Object::DestroyImmediate(shellRoot);
        Frames(3);
    }
}

// ---- fail voices ----

TEST_F(MazeTest, AnEmptyFailVoiceListIsLoggedAtLoadAndARepeatedFailPlaysTheResetSoundOnly) {
    BuildEntry({.failVoices = false});
    // Opened before Start so that the line logged while the maze loads is caught.
    LogLines lines("gameFailVO");
    Start();
    EXPECT_EQ(lines.lines.size(), 1u) << "only the Easy maze lacks its fail voices";
    const auto noLetter = Join({{S}, Row(L, 1, 7), {E}});
    for (const char* voice : {"first fail", ""}) {
        // Fetched again in each round, because the first fail replaces the maze together with its
        // sounds manager.
        N::MazeSoundsManager* sounds = Sounds();
        const int made = Selection()->mazesMade();
        Stroke(noLetter);
        FingerUp();
        ASSERT_TRUE(RunUntil([&] { return Heard(sounds, "reset") == 1; }, 0.3));
        // One frame more, so that a voice started just after the reset sound would also be in the
        // list.
        Frames(1);
        std::vector<std::string> expected{"reset"};
        if (*voice) expected.push_back(voice);
        EXPECT_EQ(Voices(sounds), expected);
        ASSERT_TRUE(RunUntil([&] { return Selection()->mazesMade() == made + 1; }, 3.0));
        // The fresh copy flies its letters in again and takes no stroke until they have landed.
        WaitForInput();
    }
}

// A scene of its own (a camera and the maze entry, no shell), so the maze's key R and a reload can be seen.
class MazeSceneTest : public MazeTest {
protected:
    // Builds the template once and registers a scene whose builder makes a new camera and a new
    // maze entry at each load. The template is kept outside that builder, so reloads use the same
    // one.
    void SetUp() override {
        MazeTest::SetUp();
        easyMaze = BuildMaze("EasyMaze");
        engine::SceneManager::RegisterScene({"MazeScene", "test", 0, [this](engine::Scene scene) {
                                                 auto* cameraObject =
                                                     engine::GameObject::CreateInScene("Camera", scene);
                                                 cameraObject->transform()->SetPosition({0, 0, -10});
                                                 // Replaced at each load, so Screen converts with the
                                                 // camera of the scene that is running.
                                                 camera = cameraObject->AddComponent<engine::Camera>();
                                                 camera->SetOrthographicSize(5.0f);
                                                 cameraObject->SetTag("MainCamera");
                                                 auto* entry = engine::GameObject::CreateInScene("Maze", scene);
                                                 // Only the easy template is set, so this scene is
                                                 // played on the easy maze.
                                                 entry->AddComponent<N::MazeDemoSelection>()->easy =
                                                     engine::Ref<engine::GameObject>(easyMaze);
                                                 return engine::Ok();
                                             }});
        // Counts the loads of the scene; the key R test compares this number before and after a
        // press.
        loads = engine::SceneManager::sceneLoaded.Add([this](engine::Scene, engine::LoadSceneMode) { ++loaded; });
    }
    void Load() {
        engine::SceneManager::LoadScene("MazeScene");
        // The load gets two frames to finish before the test waits for the new maze's letters.
        Frames(2);
        WaitForInput();
    }
    // One wrong stroke; returns what the copy played.
    std::vector<std::string> FailOnce() {
        // Kept from before the stroke, so the sounds are read from the copy that failed even after
        // it has been replaced.
        N::MazeSoundsManager* sounds = Sounds();
        Stroke(Join({{S}, Row(L, 1, 7), {E}}));
        FingerUp();
        EXPECT_TRUE(RunUntil([&] { return Heard(sounds, "reset") == 1; }, 0.3));
        Frames(1);
        return Voices(sounds);
    }

    engine::GameObject* easyMaze = nullptr;
    engine::Event<engine::Scene, engine::LoadSceneMode>::Token loads{};
    int loaded = 0;
};

TEST_F(MazeSceneTest, TheFirstWrongPathOfARunPlaysItsOwnVoiceAndEveryLaterOneAFailVoice) {
    Load();
    EXPECT_EQ(FailOnce(), (std::vector<std::string>{"reset", "first fail"}));
    ASSERT_TRUE(RunUntil([] { return Selection()->mazesMade() == 2; }, 3.0));
    WaitForInput();
    // Either fail voice is accepted, since the choice between the two is not fixed; the reset
    // sound must come first and nothing may follow the voice.
    auto isFailVoice = [](const std::vector<std::string>& heard) {
        return heard.size() == 2 && heard[0] == "reset" && (heard[1] == "fail 1" || heard[1] == "fail 2");
    };
    EXPECT_PRED1(isFailVoice, FailOnce()) << "in the fresh copy";
    // Loading the scene makes a new entry and a new maze, yet the first-fail voice must not come
    // back: it belongs to the run, not to a copy or a scene.
    Load();
    EXPECT_PRED1(isFailVoice, FailOnce()) << "after a reload";
}

TEST_F(MazeSceneTest, KeyRReloadsWhileTheMazeTakesInputAndIsIgnoredAfterTheEndPoint) {
    Load();
    ASSERT_EQ(loaded, 1);
    Stroke(Join({{S}, Row(B, 1, 2)}));
    // Pressed while the finger is down with two cells drawn, so the reload is tested in the middle
    // of a stroke.
    PressKey(engine::KeyCode::R);
    Frames(1);
    EXPECT_EQ(loaded, 2) << "key R did not reload while drawing";
    FingerUp();
    WaitForInput();
    // Fetched after the reload, because the maze from before it is gone.
    N::MazeCellsIndexManager* maze = Maze();
    Stroke(Join({{S}, Row(L, 1, 7), {E}}));
    ASSERT_TRUE(maze->isGameCompleted);
    // Going back from the end point to L6 would normally take L7 off the path. The size staying at
    // 7 shows that the stroke is closed.
    FingerTo(L(6));  // back over the path after the end point
    EXPECT_EQ(maze->PathSize(), 7);
    FingerUp();
    PressKey(engine::KeyCode::R);
    Frames(1);
    // Just a few frames have passed since the losing stroke, so the maze is still waiting for its
    // replacement when R is pressed, and the count must stay at 2.
    EXPECT_EQ(loaded, 2) << "key R reloaded after the end point";
}

}  // namespace namesgametest
