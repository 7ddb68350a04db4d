// The app's jigsaw puzzle: solved sizes in the child's profile (keys, one save per size, offline copy, no
// selected content), the size markers of a Games content, piece looks while dragged and placed, the solution
// picture, and the scene helpers that forward events and move the placement effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/OfflineDataManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "minigames/JigsawPuzzleCallback.h"
#include "minigames/JigsawPuzzleOnPiecePlace.h"
#include "minigames/JigsawPuzzleScene.h"
#include "minigames/LevelManager.h"
#include "minigames/RegisterMinigamesComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/jigsaw/JigsawPiece.h"
#include "platform/jigsaw/RegisterJigsawComponents.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;

// Plays whole jigsaw puzzles against a profile held in memory and checks what a solved size leaves
// in the profile, in the offline copy and on the markers. A test selects a content and makes the
// markers first, because a puzzle looks at both when it starts; MakePuzzle then builds and starts
// it, and Solve puts each piece in place. Saves and log messages reach the test through two
// handlers that SetUp adds. Profile, selected content and handlers are global state, so TearDown
// takes the handlers and the content away again.
class JigsawPuzzleSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        // The offline copy of the profile is written below this path, so it lands in a folder of
        // the test's own.
        engine::Application::SetPersistentDataPath(folder_.path());
        // Without a network a save goes to the offline copy, which the first test reads back from
        // disk.
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::RegisterEngineComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterJigsawComponents();
        RegisterMinigamesComponents();
        // A fixed seed repeats the engine's random draws on every run.
        engine::Random::InitState(3);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerProfiles list;
        // One profile at index 0 is the least that CurrentProfile() needs; the solved sizes are
        // written to it and read back by Levels().
        list.push_back(std::make_shared<PlayerProfile>("Maryam", 5, 0));
        PlayerDataManager::PlayerProfileList = std::move(list);
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        // Both handlers capture this fixture, so their tokens are kept and TearDown removes them
        // before the fixture goes away.
        saveToken_ = PlayerDataManager::CurrentProfileWritten.Add([this] { ++saves_; });
        logToken_ = engine::Debug::AddLogHandler(
            [this](const std::string& message, const std::string&, engine::LogType) { log_.push_back(message); });
        StartClock();
    }
    void TearDown() override {
        PlayerDataManager::CurrentProfileWritten.Remove(saveToken_);
        engine::Debug::RemoveLogHandler(logToken_);
        // The selection is a static. Left set, it would give the test without a selected content a
        // content after all.
        DataControllerSynopsisScene::catalogBundle.reset();
        EngineFixture::TearDown();
    }

    static void Select(const std::string& className, const std::string& sceneName = "FarmPuzzle") {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "bundle-farm-puzzle";
        // The class name decides whether the markers take part: "Games" uses them, "Interactive"
        // does not. The scene name becomes the start of the key under which a size is recorded.
        bundle->className = className;
        bundle->customData.sceneName = sceneName;
        DataControllerSynopsisScene::catalogBundle = bundle;
    }

    // The four size markers, each with an icon and its done mark (hidden), and the level manager.
    void MakeMarkers() {
        // marks_ follows this order, so the third entry, marks_[2], belongs to the marker that a
        // puzzle of 20 pieces lights.
        for (const char* name : {"Level", "Level (1)", "Level (2)", "Level (3)"}) {
            GameObject* marker = GameObject::Create(name);
            GameObject::Create("Icon")->transform()->SetParent(marker->transform(), false);
            GameObject* done = GameObject::Create("Done");
            done->transform()->SetParent(marker->transform(), false);
            done->SetActive(false);
            marks_.push_back(done);
        }
        // Made last, when the markers and their done marks already stand in the scene.
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    }
    std::vector<bool> MarksLit() const {
        std::vector<bool> lit;
        for (GameObject* mark : marks_) lit.push_back(mark->activeSelf());
        return lit;
    }

    JigsawPuzzleScene* MakePuzzle(int columns, int rows, bool hint = false) {
        GameObject* object = GameObject::Create("Jigsaw");
        // Kept inactive until picture, size and options are set, since the puzzle generates its
        // pieces from them once it is switched on.
        object->SetActive(false);
        auto* puzzle = object->AddComponent<JigsawPuzzleScene>();
        // Each piece gets 50 x 50 pixels: a puzzle of 4 columns and 5 rows has a picture of 200 x
        // 250.
        engine::Texture* picture = engine::Texture::Create(columns * 50, rows * 50);
        picture->Fill(engine::Color(0.9f, 0.7f, 0.4f, 1.0f));
        picture->Apply();
        puzzle->image = picture;
        puzzle->size = {columns, rows};
        // Loose pieces go to x 5 to 8 and y -2 to 2, which keeps them off the origin.
        puzzle->scatterArea = engine::Rect(5, -2, 3, 4);
        puzzle->GenerateImageHint = hint;
        object->SetActive(true);
        // One frame lets the puzzle start, so callers get it with its pieces made.
        Frames(1);
        return puzzle;
    }
    // Picks up each piece, moves it to its own correct place and lets go. The release is what
    // places it, and the last one completes the puzzle. Each piece costs one move.
    static void Solve(JigsawPuzzleScene* puzzle) {
        for (const auto& piece : puzzle->pieces) {
            piece->PressAt({0, 0});
            piece->transform()->SetLocalPosition(piece->correctPosition);
            piece->Release();
        }
    }
    static std::map<std::string, int> Levels() {
        // The map is optional and unset for a child who has solved nothing; an empty map then
        // stands for it, so tests can compare without asking first.
        return PlayerDataManager::CurrentProfile()->UserState->JigsawPuzzle_Level.value_or(
            std::map<std::string, int>{});
    }
    bool Logged(const std::string& text) const {
        // Looks for a part of a message, so the tests do not depend on its full wording.
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // Constructed with the fixture and therefore ready before SetUp asks for its path.
    testsupport::TempFolder folder_{"jigsaw-scene"};
    std::vector<GameObject*> marks_;
    // Counts how often the current profile was written, which tells one save from two where the
    // map alone would look the same.
    int saves_ = 0;
    std::vector<std::string> log_;
    engine::Event<>::Token saveToken_{};
    engine::Event<const std::string&, const std::string&, engine::LogType>::Token logToken_{};
};

// ---------------------------------------------------------------- solved sizes

TEST_F(JigsawPuzzleSceneTest, FourByFiveWritesTwentyAndLightsTheThirdMarkerOffline) {
    Select("Games");
    MakeMarkers();
    JigsawPuzzleScene* puzzle = MakePuzzle(4, 5);
    // The puzzle has started but the profile holds no size yet, so no mark may be lit.
    EXPECT_EQ(MarksLit(), (std::vector<bool>{false, false, false, false}));
    Solve(puzzle);
    EXPECT_TRUE(puzzle->solved());
    EXPECT_EQ(puzzle->moves(), 20);
    // The key is the scene name with the number of pieces, and the value is that number again: 4 x
    // 5 gives "FarmPuzzle20" and 20.
    EXPECT_EQ(Levels(), (std::map<std::string, int>{{"FarmPuzzle20", 20}}));
    EXPECT_EQ(saves_, 1);

    // Offline the profile went to the offline copy.
    const std::filesystem::path copy = OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY);
    ASSERT_TRUE(std::filesystem::exists(copy));
    std::stringstream text;
    text << std::ifstream(copy).rdbuf();
    // Searching the text for the key proves that the size was saved without tying the test to the
    // layout of the file.
    EXPECT_NE(text.str().find("FarmPuzzle20"), std::string::npos);

    // A new start puts the puzzle back to unsolved and has the markers show what the profile now
    // holds.
    puzzle->StartPuzzle();
    EXPECT_FALSE(puzzle->solved());
    EXPECT_EQ(MarksLit(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(Logged("Level value is 20"));
}

TEST_F(JigsawPuzzleSceneTest, TheSameSizeSolvedTwiceIsRecordedAndSavedOnce) {
    Select("Games");
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 2);
    Solve(puzzle);
    // The restart makes the puzzle unsolved again, so the second Solve really completes it a
    // second time. It then finds "FarmPuzzle6" already recorded and leaves profile and save count
    // alone.
    puzzle->StartPuzzle();
    Solve(puzzle);
    EXPECT_EQ(Levels(), (std::map<std::string, int>{{"FarmPuzzle6", 6}}));
    EXPECT_EQ(saves_, 1);
}

TEST_F(JigsawPuzzleSceneTest, ASizeWithoutMarkerIsRecordedAndLightsNothing) {
    Select("Games");
    MakeMarkers();
    marks_[1]->SetActive(true);  // left lit by an earlier content
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 3);
    EXPECT_EQ(MarksLit(), (std::vector<bool>{false, false, false, false})) << "nothing solved: marks are cleared";
    Solve(puzzle);
    puzzle->StartPuzzle();
    // Nine pieces match none of the four markers. The size is still recorded, and after the
    // restart every mark stays dark.
    EXPECT_EQ(Levels(), (std::map<std::string, int>{{"FarmPuzzle9", 9}}));
    EXPECT_EQ(MarksLit(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(JigsawPuzzleSceneTest, AContentThatIsNoGameRecordsButNeverTouchesTheMarkers) {
    Select("Interactive");
    MakeMarkers();
    // An older record is put in before the puzzle is made, which also shows that a new size joins
    // the map: 12 stays and 6 is added.
    PlayerDataManager::CurrentProfile()->UserState->JigsawPuzzle_Level =
        std::map<std::string, int>{{"FarmPuzzle12", 12}};
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 2);
    Solve(puzzle);
    puzzle->StartPuzzle();
    EXPECT_EQ(Levels(), (std::map<std::string, int>{{"FarmPuzzle12", 12}, {"FarmPuzzle6", 6}}));
    EXPECT_EQ(MarksLit(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(JigsawPuzzleSceneTest, WithoutASelectedContentNothingIsRecorded) {
    // No Select call comes before this, so there is no scene name to build a key from. The puzzle
    // can still be solved; only the recording is left out, with a message in the log.
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 2);
    Solve(puzzle);
    EXPECT_TRUE(puzzle->solved());
    EXPECT_TRUE(Levels().empty());
    EXPECT_EQ(saves_, 0);
    EXPECT_TRUE(Logged("no selected content"));
}

// ---------------------------------------------------------------- looks and scene helpers

TEST_F(JigsawPuzzleSceneTest, TheDraggedPieceLightsUpAndAPlacedOneIsDimmed) {
    Select("Games");
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 2);
    engine::JigsawPiece* piece = puzzle->pieces[0].Get();
    engine::SpriteRenderer* renderer = piece->renderer();
    piece->PressAt({0, 0});
    // A lifted piece shows by two values together: a little extra brightness and a colour taken
    // down to 0.9.
    EXPECT_FLOAT_EQ(renderer->brightness(), 0.01f);
    EXPECT_FLOAT_EQ(renderer->color().r, 0.9f);
    // Three units off its place the piece does not count as placed, so the release returns it to
    // its plain look.
    piece->transform()->SetLocalPosition(piece->correctPosition + engine::Vector3(3, 0, 0));
    piece->Release();
    EXPECT_FLOAT_EQ(renderer->brightness(), 0.0f);
    EXPECT_FLOAT_EQ(renderer->color().r, 1.0f);

    int placed = 0;
    engine::Transform* placedPiece = nullptr;
    // The listeners are added after the failed drop, so they hear only the drop that follows on
    // the correct place.
    puzzle->OnPiecePlace.AddListener([&] { ++placed; });
    puzzle->OnPiecePlaceTransform.AddListener([&](engine::Transform* t) { placedPiece = t; });
    piece->PressAt({0, 0});
    piece->transform()->SetLocalPosition(piece->correctPosition);
    piece->Release();
    EXPECT_FLOAT_EQ(renderer->brightness(), 0.01f);
    // A placed piece keeps the brightness of the dragged one but is darker, 0.798 instead of 0.9.
    // The colour is what tells the two looks apart.
    EXPECT_FLOAT_EQ(renderer->color().r, 0.798f);
    EXPECT_EQ(placed, 1);
    // The second event passes on the transform of the piece just placed, which is what an effect
    // needs in order to move there.
    EXPECT_EQ(placedPiece, piece->transform());
}

TEST_F(JigsawPuzzleSceneTest, TheSolutionPictureLiesBehindTheBoardAndCanBeHidden) {
    JigsawPuzzleScene* puzzle = MakePuzzle(3, 2, true);
    GameObject* hint = puzzle->imageHint.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->name(), "PuzzleImageHint");
    EXPECT_FLOAT_EQ(hint->transform()->localPosition().z, 0.5f);
    auto* renderer = hint->GetComponent<engine::SpriteRenderer>();
    // The picture has the same brightness and dimming as a placed piece.
    EXPECT_FLOAT_EQ(renderer->brightness(), 0.01f);
    EXPECT_FLOAT_EQ(renderer->color().g, 0.798f);
    // The picture must be drawn before the pieces, or it would cover them; the sorting order
    // ensures that in addition to the depth of 0.5.
    EXPECT_LT(renderer->sortingOrder(), puzzle->pieces[0]->renderer()->sortingOrder());
    puzzle->ShowImageHint(false);
    EXPECT_FALSE(hint->activeSelf());

    auto* sample = GameObject::Create("Sample")->AddComponent<engine::SpriteRenderer>();
    // Assigned after the puzzle has started: the contrast call changes this renderer when it is
    // made, not a value read at the start.
    puzzle->sampleImage = sample;
    puzzle->SetImageHIntMatContrast(0.4f);
    EXPECT_FLOAT_EQ(sample->contrast(), 0.4f);
}

TEST_F(JigsawPuzzleSceneTest, TheCallbackForwardsStartAndSolutionAndTheEffectMovesToThePlacedPiece) {
    Select("Games");
    GameObject* root = GameObject::Create("Root");
    // Everything below hangs from an inactive root, so that all listeners are in place before the
    // puzzle starts. The init and start events come with the activation and would be missed by a
    // listener added later.
    root->SetActive(false);
    auto* callback = root->AddComponent<JigsawPuzzleCallback>();
    GameObject* object = GameObject::Create("Jigsaw");
    // The callback is given no reference to the puzzle; the puzzle stands below it in the tree.
    object->transform()->SetParent(root->transform(), false);
    auto* puzzle = object->AddComponent<JigsawPuzzleScene>();
    engine::Texture* picture = engine::Texture::Create(150, 100);
    picture->Fill(engine::Color::White());
    picture->Apply();
    puzzle->image = picture;
    puzzle->size = {3, 2};
    std::vector<std::string> heard;
    callback->OnPuzzleInit.AddListener([&] { heard.push_back("init"); });
    callback->OnPuzzleStart.AddListener([&] { heard.push_back("start"); });
    callback->OnPuzzleComplete.AddListener([&] { heard.push_back("complete"); });
    GameObject* sparkle = GameObject::Create("Sparkle");
    auto* effect = GameObject::Create("Effect")->AddComponent<JigsawPuzzleOnPiecePlace>();
    effect->GOTransform = sparkle->transform();
    effect->Offset = {0, 0.5f, 0};
    // The same connection a scene would make: each placed piece hands its transform to the effect.
    puzzle->OnPiecePlaceTransform.AddListener([effect](engine::Transform* t) { effect->SetPosition(t); });
    root->SetActive(true);
    Frames(1);

    Solve(puzzle);
    // The whole list is compared, so an event that comes twice or out of order fails as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"init", "start", "complete"}));
    // Solve places the pieces in list order, so the effect stopped at the last one, with its
    // offset of 0.5 added to y.
    const engine::Vector3 last = puzzle->pieces.back()->transform()->position();
    EXPECT_NEAR(sparkle->transform()->position().x, last.x, 1e-4);
    EXPECT_NEAR(sparkle->transform()->position().y, last.y + 0.5f, 1e-4);
}

TEST_F(JigsawPuzzleSceneTest, ASecondLevelManagerRemovesItself) {
    auto* first = GameObject::Create("First")->AddComponent<LevelManager>();
    // Held as a reference that reads empty once the object is gone; a raw pointer could not be
    // asked afterwards.
    engine::Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<LevelManager>();
    Frames(1);
    // The instance must still be the first manager, not cleared or replaced when the second one
    // removes itself.
    EXPECT_EQ(LevelManager::instance.Get(), first);
    EXPECT_FALSE(second) << "the second one destroyed its object";
}

}  // namespace
