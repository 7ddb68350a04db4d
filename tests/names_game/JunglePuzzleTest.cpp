// The jungle puzzle: stage one's board and tray for the difficulty, the drop rule, the praise voices, the
// name's flight into the notebook on the virtual clock, and stage two's pictures, their order and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "names_game/JunglePuzzleDragController.h"
#include "names_game/JunglePuzzleIndex.h"
#include "names_game/NamesListShuffle.h"
#include "names_game/PizzleIndexManager.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzleDataManager.h"
#include "names_game/PuzzleManager.h"
#include "names_game/PuzzlePieceController.h"
#include "names_game/StageTwoManager.h"
#include "names_game/UIPuzzlePiece.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// A test describes the puzzle with a Layout, calls BuildJungle, may still change the entry it
// made, and then calls Start to bring the puzzle on screen. From there the helpers play it:
// TakeFromTray, PlaceTrayPiece and FingerUp work stage one's board, and DropPicture works stage
// two. Tests that run several rounds destroy the shell between them.
class JunglePuzzleTest : public NamesGameFixture {
protected:
    // Each test names only the values it changes; the rest keep these defaults.
    struct Layout {
        int easyPieces = 2;
        int hardPieces = 3;
        int pictures = 2;
        bool stageOne = true;  // without it, stage two shows from the start and waits for SpawnPuzzlePiece
        // When false, only the wrong-drop and praise lists stay empty; the other clips are still
        // there.
        bool voices = true;
    };

    // Adds a child to a template tree. The child keeps its local placement under the parent, so
    // the positions set in the helpers are relative to that parent.
    static engine::GameObject* TemplateChild(engine::GameObject* parent, const std::string& name, bool active = true) {
        auto* object = engine::GameObject::CreateTemplate(name);
        object->transform()->SetParent(parent->transform(), false);
        object->SetActive(active);
        return object;
    }
    static engine::Sprite* Picture(int size = 100) {
        return engine::Sprite::Create(engine::Texture::Create(size, size),
                                      engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
    }
    // Draws in white at the given opacity; a caller that needs another colour sets it afterwards.
    static engine::SpriteRenderer* Drawn(engine::GameObject* object, float alpha = 1.0f) {
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(Picture());
        renderer->SetColor({1, 1, 1, alpha});
        return renderer;
    }
    static engine::Image* UiImage(engine::GameObject* object) {
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<engine::Image>();
    }
    // A board template with one slot per index, slot i at (2 i, 0) (slot 0 at the origin).
    static engine::GameObject* Board(const std::string& name, int first, int count) {
        auto* board = engine::GameObject::CreateTemplate(name);
        for (int i = 0; i < count; ++i) {
            auto* slot = TemplateChild(board, "Slot" + std::to_string(first + i));
            // Stage two's places carry this same tag.
            slot->SetTag("PuzzlePiece");
            // The slots are 2 apart and their colliders 1 wide, which leaves a gap of 1 between
            // neighbours, so touching one slot's centre does not mean touching the next.
            slot->transform()->SetLocalPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
            // Grey marks an empty slot. A placed piece turns it white, and the drop test reads
            // that change.
            Drawn(slot)->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
            slot->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
            slot->AddComponent<N::PizzleIndexManager>()->index = first + i;
        }
        return board;
    }
    // Makes pieces whose indexes run in step with a board built from the same numbers: first 10
    // and count 3 give 10, 11 and 12. A piece whose index has no slot, such as Pieces(99, 1), is
    // how a test makes an unplaceable one.
    static std::vector<N::PuzzleDataManager::DifficultyPiecesData> Pieces(int first, int count) {
        std::vector<N::PuzzleDataManager::DifficultyPiecesData> pieces;
        for (int i = 0; i < count; ++i) {
            N::PuzzleDataManager::DifficultyPiecesData piece;
            piece.pieceImage = engine::Ref<engine::Sprite>(Picture(80 + i));
            // The size at which the tray shows the piece; a test reads it back from the tray's
            // picture.
            piece.targetScale = 0.5f;
            piece.index = first + i;
            pieces.push_back(piece);
        }
        return pieces;
    }

    // Entry 0: the jungle puzzle. Easy pieces and slots are 0, 1 ...; Hard ones 10, 11 ...; picture i belongs
    // to place i, place i at (3 i, -3) of the stage (place 0 at the origin).
    void BuildJungle(const Layout& layout) {
        // The shell comes first, because the camera handed to stage two further down belongs to
        // it.
        BuildShell();
        N::AlHaadiyMiniGames entry = Entry("Jungle");
        engine::GameObject* root = entry.miniGame.Get();
        root->AddComponent<engine::AudioSource>();
        auto* sounds = root->AddComponent<N::PuzzleAudioManager>();
        sounds->dragPiecesIntro = engine::Ref<engine::AudioClip>(Clip("drag the pieces", 1.0f));
        sounds->dragSFX = engine::Ref<engine::AudioClip>(Clip("drag", 0.2f));
        sounds->dropOnCorrentPlacementSFX = engine::Ref<engine::AudioClip>(Clip("drop", 0.2f));
        // Two praise clips but one wrong-drop clip, so tests count praise over both names and a
        // wrong drop by one.
        if (layout.voices) {
            sounds->wrongPlacement = {engine::Ref<engine::AudioClip>(Clip("try again", 0.5f))};
            sounds->correntPlacement = {engine::Ref<engine::AudioClip>(Clip("well done", 0.5f)),
                                        engine::Ref<engine::AudioClip>(Clip("great", 0.5f))};
        }
        sounds->stageOneCompletionVO = engine::Ref<engine::AudioClip>(Clip("picture done", 1.0f));
        sounds->stageTwoCompletionVO = engine::Ref<engine::AudioClip>(Clip("jungle done", 1.0f));
        sounds->nameMoveIntoTheBookSFX = engine::Ref<engine::AudioClip>(Clip("whoosh", 0.3f));
        sounds->placeNameInsideBookSFX = engine::Ref<engine::AudioClip>(Clip("plop", 0.3f));
        // Effects get a source of their own, apart from the voices on the root's source, so a drop
        // sound does not cut off a voice.
        auto* sfx = TemplateChild(root, "SFX");
        sounds->sfxAudioSource = engine::Ref<engine::AudioSource>(sfx->AddComponent<engine::AudioSource>());
        auto* loop = TemplateChild(root, "JungleLoop");
        sounds->jungleLoopSFX = engine::Ref<engine::AudioSource>(loop->AddComponent<engine::AudioSource>());

        auto* animations = root->AddComponent<N::PuzzleAnimationsManager>();
        // Starts fully transparent: the finished picture is in the scene from the beginning but
        // cannot be seen until stage one is done.
        animations->CompletionImage = engine::Ref<engine::SpriteRenderer>(Drawn(TemplateChild(root, "Finished"), 0));
        animations->placementImage = engine::Ref<engine::SpriteRenderer>(Drawn(TemplateChild(root, "Outline")));
        animations->previousImage = engine::Ref<engine::Image>(UiImage(TemplateChild(root, "Previous")));
        animations->fadePanel = engine::Ref<engine::Image>(UiImage(TemplateChild(root, "Dim")));
        animations->fadePanel->SetColor({0, 0, 0, 0});
        animations->newNameSprite = engine::Ref<engine::Sprite>(Picture(120));
        auto* notebook = TemplateChild(root, "Notebook");
        // The notebook at (5, 3) plus the offset of (0.5, 0) below gives (5.5, 3), the point where
        // the flying name has to land.
        notebook->transform()->SetLocalPosition({5, 3, 0});
        animations->notebookEmptyParent = engine::Ref<engine::Transform>(notebook->transform());
        animations->hardCodeOffSet = {0.5f, 0.0f, 0.0f};
        animations->notebookWithName =
            engine::Ref<engine::SpriteRenderer>(Drawn(TemplateChild(notebook, "WithName", false)));
        animations->puzzleBox = engine::Ref<engine::GameObject>(TemplateChild(root, "Box", false));

        // With stage one in play this stays off until the animations switch it on; without it, it
        // is on from the start.
        auto* stage = TemplateChild(root, "StageTwo", !layout.stageOne);
        animations->secondStage = engine::Ref<engine::GameObject>(stage);
        auto* stageTwo = stage->AddComponent<N::StageTwoManager>();
        stageTwo->mainCamera = engine::Ref<engine::Camera>(camera);
        stageTwo->offSet = {0.0f, 0.0f, 0.0f};
        auto* boxEnd = TemplateChild(stage, "BoxEnd");
        // Pictures are offered at this spot and return to it after a wrong drop.
        boxEnd->transform()->SetLocalPosition({6.0f, 3.5f, 0.0f});
        stageTwo->boxImgFinalPosition = engine::Ref<engine::Transform>(boxEnd->transform());
        stageTwo->boxImgInitialPosition = engine::Ref<engine::Transform>(TemplateChild(stage, "BoxStart")->transform());
        stageTwo->puzzlePieceParent = engine::Ref<engine::Transform>(TemplateChild(stage, "Pictures")->transform());
        auto* picture = engine::GameObject::CreateTemplate("Picture");
        Drawn(picture);
        stageTwo->junglePuzzlePiece =
            engine::Ref<N::JunglePuzzleDragController>(picture->AddComponent<N::JunglePuzzleDragController>());
        // Picture and place share an index, which is how a drop finds out where it belongs.
        for (int i = 0; i < layout.pictures; ++i) {
            N::StageTwoManager::StageTwoImages image;
            image.spineImage = engine::Ref<engine::Sprite>(Picture(90 + i));
            image.imageSize = {1.0f, 1.0f};
            image.sizeInBox = {0.5f, 0.5f};
            image.index = i;
            stageTwo->stageTwoImages.push_back(image);
            auto* place = TemplateChild(stage, "Place" + std::to_string(i));
            place->SetTag("PuzzlePiece");
            // With the places 3 apart and 1 wide, a picture dropped up to 1 away from its own
            // place is still clear of the next one's centre.
            place->transform()->SetLocalPosition({3.0f * static_cast<float>(i), -3.0f, 0.0f});
            Drawn(place);
            place->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
            auto* index = place->AddComponent<N::JunglePuzzleIndex>();
            index->myIndex = i;
            index->spineName = "idle";
            // Inactive until the place is filled, so a test reads this object's state to learn
            // whether the drop was accepted.
            auto* spine = TemplateChild(place, "Alive", false);
            index->targetSpine =
                engine::Ref<engine::SkeletonAnimation>(spine->AddComponent<engine::SkeletonAnimation>());
            auto* sound = spine->AddComponent<engine::AudioSource>();
            sound->SetClip(Clip("place sound", 2.0f));
            // Without play on awake, a source that is playing was started by the game and not just
            // by the object being switched on.
            sound->SetPlayOnAwake(false);
        }
        for (int i = 0; i < 2; ++i) stageTwo->branches.emplace_back(TemplateChild(stage, "Branch" + std::to_string(i)));

        // Without stage one neither the data nor the board manager is made, so the helpers that go
        // through BoardManager must not be used in such a layout.
        if (layout.stageOne) {
            auto* data = root->AddComponent<N::PuzzleDataManager>();
            // Each board and its pieces are made from the same first index and count, so every
            // piece has a slot. The Easy and Hard numbers stay apart as long as Easy has at most
            // ten pieces.
            data->Easy = engine::Ref<engine::GameObject>(Board("EasyBoard", 0, layout.easyPieces));
            data->Hard = engine::Ref<engine::GameObject>(Board("HardBoard", 10, layout.hardPieces));
            data->easyData = Pieces(0, layout.easyPieces);
            data->hardData = Pieces(10, layout.hardPieces);
            auto* board = root->AddComponent<N::PuzzleManager>();
            board->puzzleData = engine::Ref<N::PuzzleDataManager>(data);
            board->newSpawnPoint = engine::Ref<engine::Transform>(TemplateChild(root, "SpawnPoint")->transform());
            board->puzzleAnimations = engine::Ref<N::PuzzleAnimationsManager>(animations);
            auto* piece = engine::GameObject::CreateTemplate("Piece");
            Drawn(piece);
            // A trigger reports the slots it overlaps without being pushed away by them, so the
            // dragged piece can lie on top of one.
            piece->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            board->puzzlePiece = engine::Ref<N::PuzzlePieceController>(piece->AddComponent<N::PuzzlePieceController>());
            auto* trayObject = TemplateChild(root, "Tray");
            auto* tray = UiImage(trayObject);
            auto* trayPicture = TemplateChild(trayObject, "TrayPicture");
            UiImage(trayPicture);
            // The piece control is on the same object as the tray's image, which is where Tray()
            // looks for it.
            auto* uiPiece = trayObject->AddComponent<N::UIPuzzlePiece>();
            uiPiece->uiObject = engine::Ref<engine::GameObject>(trayPicture);
            board->dragablePiece = engine::Ref<engine::Image>(tray);
        }
        // Added last, when the entry is complete, so the shell does not hold a half-built puzzle.
        shell->alHaadiyMiniGames.push_back(entry);
    }
    // Wakes the shell on this difficulty and waits for the puzzle's first frame.
    void Start(N::AlHaadiyGameDifficulty difficulty = N::AlHaadiyGameDifficulty::Easy) {
        Wake();
        // Set after the shell wakes and before the intro ends, since the puzzle appears after the
        // intro and builds its board for the difficulty it finds then.
        shell->AlhaadiyGameDifficulty = difficulty;
        EndIntro();
        // A puzzle that does not appear within a second ends this helper and marks the test
        // failed; the calling test still goes on.
        ASSERT_TRUE(RunUntil([] { return OnScreen("Jungle") != nullptr; }, 1.0));
        // Gives the puzzle's own parts time to start and fill the tray before a test reads them.
        Frames(2);
    }

    // These accessors reach the running puzzle, so they are of use only after Start.
    static N::PuzzleManager* BoardManager() { return N::PuzzleManager::Instance(); }
    static N::PuzzleAudioManager* Sounds() { return N::PuzzleAudioManager::Instance(); }
    static N::StageTwoManager* Stage() { return N::PuzzleAnimationsManager::Instance()->StageTwo(); }
    static N::UIPuzzlePiece* Tray() { return BoardManager()->dragablePiece->GetComponent<N::UIPuzzlePiece>(); }
    // Counts by clip name in the log of played sounds, so a clip played twice counts twice and one
    // that was not played gives 0.
    static int Heard(const std::string& clip) {
        const auto& played = Sounds()->played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](engine::AudioClip* c) { return c->name() == clip; }));
    }
    // Either praise clip may be chosen for a drop, so the two are added up.
    static int Praised() { return Heard("well done") + Heard("great"); }
    // Searches the live scene. The two boards use different index ranges, so an index names one
    // slot at most; null means that no slot has it.
    static engine::GameObject* Slot(int index) {
        for (auto* slot : engine::Runtime::Get().FindObjectsOfType<N::PizzleIndexManager>())
            if (slot->index == index) return slot->gameObject();
        return nullptr;
    }
    static N::JunglePuzzleIndex* Place(int index) {
        for (auto* place : engine::Runtime::Get().FindObjectsOfType<N::JunglePuzzleIndex>())
            if (place->myIndex == index) return place;
        return nullptr;
    }
    // Turns a point in the world into the pointer position that the input system expects, leaving
    // out the depth.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Takes the tray's piece with the finger at `world` (the piece sits at the finger plus (-1, +1)).
    N::PuzzlePieceController* TakeFromTray(engine::Vector3 world) {
        // The finger must be down for a frame before the drag begins; a piece taken with no finger
        // on it goes back to the tray.
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, ScreenOf(world));
        Frames(1);
        engine::PointerEventData drag;
        Tray()->OnDrag(drag);
        // Read before the next frame, in which the piece follows the finger. With the finger at
        // (1, -1) the piece comes to lie at (0, 0).
        N::PuzzlePieceController* piece = BoardManager()->refPiece.Get();
        Frames(1);
        return piece;
    }
    static void FingerUp() {
        // The position given on release does not matter: the drop is judged by where the piece
        // already lies. The frame after it lets the piece notice the release.
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {0, 0});
        Frames(1);
    }
    // Drags the tray's piece onto its own slot and lets go; returns the slot's index.
    int PlaceTrayPiece() {
        // Remembered first, because the tray moves on to another index once this piece has been
        // placed.
        const int index = Tray()->index;
        engine::GameObject* slot = Slot(index);
        // The finger goes to the slot plus (1, -1) to make up for the piece's own shift. For the
        // slot at (2, 0) it goes to (3, -1), and the piece lies at (2, 0).
        N::PuzzlePieceController* piece = TakeFromTray(slot->transform()->position() + engine::Vector3(1, -1, 0));
        // Reports the contact directly, so the result does not depend on when the next physics
        // step comes.
        piece->OnTriggerEnter2D(slot->GetComponent<engine::BoxCollider2D>());
        FingerUp();
        return index;
    }
    // Runs stage one to its end with every piece placed.
    void FinishStageOne() {
        while (!BoardManager()->refList.empty()) PlaceTrayPiece();
    }
    // Puts the picture in the box `distance` to the right of its place and lets go.
    static void DropPicture(float distance) {
        // A picture must be on offer when this is called; callers check for one first or start the
        // stage themselves.
        N::JunglePuzzleDragController* picture = Stage()->refObject.Get();
        N::JunglePuzzleIndex* place = Place(picture->indexOnDrag);
        // Fails the test and returns without moving the picture, which then stays on offer. Loops
        // that call this helper therefore need a limit of their own.
        if (!place) {
            ADD_FAILURE() << "picture " << picture->indexOnDrag << " has no place to go";
            return;
        }
        // The order matters: the contact tells the picture which place it is over, the position
        // sets how far off it is, and only then is the distance checked.
        picture->OnTriggerEnter2D(place->GetComponent<engine::BoxCollider2D>());
        picture->transform()->SetPosition(place->transform()->position() + engine::Vector3(distance, 0, 0));
        picture->CheckDistance();
        Frames(1);
    }
};

TEST_F(JunglePuzzleTest, EachDifficultyBuildsItsOwnBoardWithItsOwnPieces) {
    struct Case {
        N::AlHaadiyGameDifficulty difficulty;
        const char* board;
        const char* otherBoard;
        int pieces;
        int firstIndex;
    };
    // Easy has two pieces from index 0 and Hard three from index 10, so both the count and the
    // index show which set was used.
    for (const Case& c : {Case{N::AlHaadiyGameDifficulty::Easy, "EasyBoard", "HardBoard", 2, 0},
                          Case{N::AlHaadiyGameDifficulty::Hard, "HardBoard", "EasyBoard", 3, 10}}) {
        SCOPED_TRACE(c.board);
        BuildJungle({});
        Start(c.difficulty);
        EXPECT_NE(OnScreen(c.board), nullptr);
        EXPECT_EQ(OnScreen(c.otherBoard), nullptr);
        ASSERT_EQ(static_cast<int>(BoardManager()->refList.size()), c.pieces);
        const int shown = Tray()->index;
        // The pieces may come in any order, so the first one shown is checked against its range: 0
        // to 1 for Easy, 10 to 12 for Hard.
        EXPECT_GE(shown, c.firstIndex);
        EXPECT_LT(shown, c.firstIndex + c.pieces);
        EXPECT_TRUE(Tray()->uiObject->activeSelf()) << "the tray shows a piece";
        EXPECT_FLOAT_EQ(Tray()->uiObject->transform()->localScale().x, 0.5f);
        EXPECT_EQ(Heard("drag the pieces"), 1);
        // The managers are reached through shared instances, so this round's shell goes at once,
        // before the next round builds its own.
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(JunglePuzzleTest, ADropWithinNineTenthsOfItsSlotPlacesThePieceAndFartherSendsItBack) {
    struct Case {
        float distance;
        bool placed;
    };
    // The limit belongs to the accepted side: 0.9 places the piece and 0.91 does not.
    for (const Case& c : {Case{0.0f, true}, Case{0.9f, true}, Case{0.91f, false}, Case{3.0f, false}}) {
        SCOPED_TRACE("drop " + std::to_string(c.distance) + " from the slot");
        // With a single piece the tray must offer index 0, whose slot is at the origin. The x set
        // below is then the distance itself, with no rounding from a subtraction right at the
        // limit.
        BuildJungle({.easyPieces = 1});
        Start();
        engine::GameObject* slot = Slot(0);
        ASSERT_EQ(slot->transform()->position(), engine::Vector3(0, 0, 0));
        N::PuzzlePieceController* piece = TakeFromTray({1, -1, 0});
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(Tray()->uiObject->activeSelf()) << "the tray's picture went with the finger";
        piece->OnTriggerEnter2D(slot->GetComponent<engine::BoxCollider2D>());
        piece->transform()->SetPosition({c.distance, 0, 0});
        // Judges the drop while the finger is still down, so the exact position set above is the
        // one measured and not a later one under the finger.
        piece->ShowDistance();
        EXPECT_EQ(BoardManager()->completedPieces, c.placed ? 1 : 0);
        EXPECT_EQ(Heard("try again"), c.placed ? 0 : 1);
        EXPECT_EQ(Heard("drop"), c.placed ? 1 : 0);
        // The slot began grey, so white means filled; the comparison has to agree with the
        // expected result both ways.
        EXPECT_EQ(slot->GetComponent<engine::SpriteRenderer>()->color() == engine::Color::White(), c.placed);
        if (!c.placed) {
            EXPECT_TRUE(Tray()->uiObject->activeSelf()) << "the piece is back in the tray";
            EXPECT_EQ(Tray()->index, 0);
        }
        // The drop has been judged already. Letting go now must neither count it again nor leave a
        // dragged piece behind.
        FingerUp();
        EXPECT_EQ(engine::Runtime::Get().FindObjectsOfType<N::PuzzlePieceController>().size(), 0u);
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(JunglePuzzleTest, TheDraggedPieceFindsItsOwnSlotThroughThePhysicsStepAndIgnoresOthers) {
    BuildJungle({.easyPieces = 2});
    Start();
    const int index = Tray()->index;
    engine::GameObject* own = Slot(index);
    // The two slots are numbered 0 and 1, so 1 minus the index gives the other one.
    engine::GameObject* other = Slot(1 - index);
    N::PuzzlePieceController* piece = TakeFromTray(other->transform()->position() + engine::Vector3(1, -1, 0));
    // The contact is not reported by hand in this test; the frames give the physics step time to
    // find the overlap.
    Frames(3);
    EXPECT_FALSE(piece->targetObject) << "another piece's slot was taken";
    // The finger stays down and only moves, so the same piece travels from the wrong slot to its
    // own.
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId,
                                   ScreenOf(own->transform()->position() + engine::Vector3(1, -1, 0)));
    Frames(3);
    EXPECT_EQ(piece->targetObject.Get(), own);
    FingerUp();
    EXPECT_EQ(BoardManager()->completedPieces, 1);
}

TEST_F(JunglePuzzleTest, TouchingTheRightSlotAndLettingGoFarAwaySendsThePieceBackAndTheTrayWorksAgain) {
    BuildJungle({.easyPieces = 2});
    Start();
    const int index = Tray()->index;
    engine::GameObject* slot = Slot(index);
    N::PuzzlePieceController* piece = TakeFromTray(slot->transform()->position() + engine::Vector3(1, -1, 0));
    EXPECT_NEAR(piece->transform()->position().x, slot->transform()->position().x, 1e-3f) << "under the finger";
    piece->OnTriggerEnter2D(slot->GetComponent<engine::BoxCollider2D>());
    // Puts the piece at (-6, -2), more than 6 away from either slot. It still remembers the slot
    // it touched, so it is the distance that has to refuse the drop.
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, ScreenOf({-5, -3, 0}));
    Frames(1);
    engine::PointerEventData again;
    // Drag events keep coming during one press. While a piece is out, another one must not take
    // another piece from the tray.
    Tray()->OnDrag(again);
    EXPECT_EQ(BoardManager()->refPiece.Get(), piece) << "a second drag in the same press took another piece";
    FingerUp();
    EXPECT_EQ(BoardManager()->completedPieces, 0);
    EXPECT_EQ(Heard("try again"), 1);
    EXPECT_EQ(Tray()->index, index) << "the same piece is offered again";
    EXPECT_TRUE(Tray()->canDrag);
    // Playing the same piece again shows that the tray was fully reset, and not just redrawn.
    EXPECT_EQ(PlaceTrayPiece(), index);
    EXPECT_EQ(BoardManager()->completedPieces, 1);
}

TEST_F(JunglePuzzleTest, APieceTakenAfterItsPointerWentUpGoesBackToTheTrayAtOnce) {
    BuildJungle({.easyPieces = 2});
    Start();
    const int index = Tray()->index;
    // A full press and release before the piece is taken, so that the input system has no finger
    // down when the drag event arrives.
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, ScreenOf({-5, -3, 0}));
    Frames(1);
    FingerUp();
    engine::PointerEventData lateDrag;  // the drag event of a press already released
    Tray()->OnDrag(lateDrag);
    ASSERT_NE(BoardManager()->refPiece.Get(), nullptr);
    // The piece is created all the same, and has to find out by itself within two frames that no
    // finger holds it.
    Frames(2);
    EXPECT_EQ(engine::Runtime::Get().FindObjectsOfType<N::PuzzlePieceController>().size(), 0u)
        << "the piece lingers with no finger on it";
    EXPECT_TRUE(Tray()->uiObject->activeSelf());
    EXPECT_EQ(Tray()->index, index);
    EXPECT_EQ(PlaceTrayPiece(), index) << "the tray works on";
}

TEST_F(JunglePuzzleTest, PraiseFollowsEverySecondPlacedPieceButNeverTheLast) {
    for (int pieces : {4, 5}) {
        SCOPED_TRACE(std::to_string(pieces) + " pieces");
        // Four and five pieces separate the two parts of the rule. With four, the praise due at
        // the fourth is dropped because it is the last; with five, the fourth is praised and the
        // fifth is odd anyway.
        BuildJungle({.easyPieces = pieces});
        Start();
        std::vector<int> praised;
        for (int placed = 1; placed <= pieces; ++placed) {
            // Compared before and after a single placement, so that a new praise is tied to the
            // piece that caused it.
            const int before = Praised();
            PlaceTrayPiece();
            ASSERT_EQ(BoardManager()->completedPieces, placed);
            EXPECT_EQ(Heard("drop"), placed) << "the drop sound follows every piece";
            if (Praised() > before) praised.push_back(placed);
        }
        EXPECT_EQ(praised, (pieces == 4 ? std::vector<int>{2} : std::vector<int>{2, 4}));
        // The stage's own voice takes the place of praise at the end and must come once, whatever
        // the number of pieces.
        EXPECT_EQ(Heard("picture done"), 1) << "the last piece brings the stage's voice";
        EXPECT_FALSE(BoardManager()->dragablePiece->gameObject()->activeSelf()) << "the tray hides";
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(JunglePuzzleTest, TheNameFliesIntoTheNotebookAndTheFirstPictureComesTwoPointNineSecondsAfterTheLastPiece) {
    BuildJungle({.easyPieces = 2, .pictures = 2});
    Start();
    N::PuzzleAnimationsManager* animations = N::PuzzleAnimationsManager::Instance();
    engine::GameObject* notebookWithName = animations->notebookWithName->gameObject();
    FinishStageOne();
    // Taken after the frame in which the last piece was dropped; the times below all count from
    // here.
    const double last = engine::Time::time();
    auto since = [&] { return engine::Time::time() - last; };

    // The waits below follow the animation step by step and must keep this order, because each
    // starts at the moment the one before it was met.
    ASSERT_TRUE(RunUntil([&] { return animations->secondStage->activeSelf(); }, 2.0));
    EXPECT_NEAR(since(), 0.2 + 0.5 + 0.3, 0.1) << "stage two shows under the dimming panel";
    EXPECT_EQ(OnScreen("EasyBoard"), nullptr) << "the board is gone";
    // The same image object is used for the finished picture and for the name, so the change is
    // seen by comparing its sprite.
    ASSERT_TRUE(
        RunUntil([&] { return animations->CompletionImage->sprite() == animations->newNameSprite.Get(); }, 1.0));
    EXPECT_NEAR(since(), 1.5, 0.1) << "the picture turns into the name";
    ASSERT_TRUE(RunUntil([&] { return Heard("whoosh") == 1; }, 2.0));
    EXPECT_NEAR(since(), 2.5, 0.15) << "the flight's sound";
    // The flight is still under way here, so only an upper limit on the size can be checked.
    EXPECT_TRUE(animations->CompletionImage->transform()->localScale().x < 1.2f) << "the name shrinks meanwhile";
    EXPECT_TRUE(Sounds()->jungleLoopSFX->enabled()) << "the jungle ambience starts with the flight";
    ASSERT_TRUE(RunUntil([&] { return Stage()->refObject.Get() != nullptr; }, 2.0));
    // 0.2 + 0.5, 0.3 + 0.5 + one frame + 0.2 + 0.3, 0.5 + 0.4; each 0 s tween and wait may add a frame.
    EXPECT_GE(since(), 2.9 + 1.0 / 60 - 1e-6);
    // The steps add up to 0.7 + 0.8 + 0.5 + 0.9 = 2.9 s. The lower bound adds the one frame that
    // is certain; this one allows 14, about 0.23 s.
    EXPECT_LE(since(), 2.9 + 14.0 / 60);
    EXPECT_TRUE(notebookWithName->activeSelf());
    EXPECT_FALSE(animations->CompletionImage->gameObject()->activeSelf());
    EXPECT_TRUE(animations->puzzleBox->activeSelf());
    const engine::Vector3 name = animations->CompletionImage->transform()->position();
    // The notebook stands at x 5 and the offset adds 0.5.
    EXPECT_NEAR(name.x, 5.5f, 1e-3f) << "the name flew to the notebook plus the offset";
    EXPECT_NEAR(name.y, 3.0f, 1e-3f);
    const engine::Vector3 picture = Stage()->refObject->transform()->position();
    EXPECT_NEAR(picture.x, 6.0f, 1e-4f) << "the first picture sits in the box";
    EXPECT_NEAR(picture.y, 3.5f, 1e-4f);
    // The sound of the name landing comes after the first picture is already on offer, so it is
    // waited for separately.
    ASSERT_TRUE(RunUntil([&] { return Heard("plop") == 1; }, 1.0));
    // Both pictures of stage two are still to be placed, so the way on must not be offered yet.
    EXPECT_FALSE(NextShown());
}

TEST_F(JunglePuzzleTest, StageTwoTakesItsShuffledPicturesFromTheEndOfTheList) {
    for (int seed : {3, 11, 29}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BuildJungle({.pictures = 5, .stageOne = false});
        // The generator is seeded twice with the same value: once for the test's own shuffle and
        // again for the game's. Both shuffle five items and draw the same numbers, as long as
        // nothing else draws from the generator before the game's shuffle.
        engine::Random::InitState(seed);
        std::vector<int> expected = {0, 1, 2, 3, 4};
        N::ShuffleNamesList(expected);
        engine::Random::InitState(seed);
        Start();
        // Stage one would lead to this call through the animations; without it the test has to ask
        // for the first picture.
        Stage()->SpawnPuzzlePiece();
        std::vector<int> offered;
        // Each accepted drop brings the next picture, and the loop ends when none is on offer.
        while (N::JunglePuzzleDragController* picture = Stage()->refObject.Get()) {
            offered.push_back(picture->indexOnDrag);
            DropPicture(0.0f);
            // Stops the loop if more pictures come than the five that exist, so a fault shows as a
            // failed comparison and not as an endless test.
            if (offered.size() > 5) break;
        }
        // Pictures are taken from the back of the shuffled list: a list of 3, 0, 4, 1, 2 is
        // offered as 2, 1, 4, 0, 3.
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(offered, expected);
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(JunglePuzzleTest, AReleaseJustUnderOneFromItsPlaceFillsItAndOneSendsThePictureBack) {
    struct Case {
        float distance;
        bool filled;
    };
    // Here the limit belongs to the refused side, unlike the 0.9 of stage one: 0.99 fills the
    // place and exactly 1 does not.
    for (const Case& c : {Case{0.99f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE("release " + std::to_string(c.distance) + " from the place");
        // With one picture a single accepted drop also ends the puzzle, so the button for moving
        // on shows exactly when the place is filled.
        BuildJungle({.pictures = 1, .stageOne = false});
        Start();
        Stage()->SpawnPuzzlePiece();
        N::JunglePuzzleIndex* place = Place(0);
        // With the place at x 0, the offset added by DropPicture is the x of the picture itself,
        // which keeps the distance of 1 exact.
        ASSERT_EQ(place->transform()->position(), engine::Vector3(0, -3, 0));
        DropPicture(c.distance);
        EXPECT_EQ(Stage()->CompletedPuzzlePieces(), c.filled ? 1 : 0);
        EXPECT_EQ(place->targetSpine->gameObject()->activeSelf(), c.filled);
        EXPECT_EQ(Heard("try again"), c.filled ? 0 : 1);
        EXPECT_EQ(NextShown(), c.filled);
        if (!c.filled) {
            N::JunglePuzzleDragController* picture = Stage()->refObject.Get();
            ASSERT_NE(picture, nullptr);
            Frames(1);
            EXPECT_NEAR(picture->transform()->position().x, 6.0f, 1e-4f) << "back in the box";
            EXPECT_NEAR(picture->transform()->localScale().x, 0.5f, 1e-4f) << "at its box size";
            // The refused picture can be taken again.
            EXPECT_TRUE(picture->isDrag);
        }
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(JunglePuzzleTest, ADraggedPictureFillsItsPlaceAndTheLastOneBringsTheJungleToLife) {
    BuildJungle({.pictures = 4, .stageOne = false});
    Start();
    N::StageTwoManager* stage = Stage();
    stage->SpawnPuzzlePiece();
    std::vector<int> praised;
    for (int placed = 1; placed <= 4; ++placed) {
        N::JunglePuzzleDragController* picture = stage->refObject.Get();
        ASSERT_NE(picture, nullptr);
        // Looked up while the picture is on offer, because after the drop the stage offers another
        // one.
        N::JunglePuzzleIndex* place = Place(picture->indexOnDrag);
        const int before = Praised();
        // A real drag: down on the picture in the box, over to its place (passing no other place), up.
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, ScreenOf(picture->transform()->position()));
        Frames(2);
        // The picture waits in the box at half size and grows to full size when taken.
        EXPECT_NEAR(picture->transform()->localScale().x, 1.0f, 1e-4f) << "the drag size";
        engine::Input::FeedPointerMove(engine::Input::kMousePointerId, ScreenOf(place->transform()->position()));
        Frames(3);  // the physics step reports the place it touches
        EXPECT_EQ(picture->refObject.Get(), place->gameObject());
        FingerUp();
        // A wrong count stops the test here, before the next round drags a picture that was not
        // expected.
        ASSERT_EQ(stage->CompletedPuzzlePieces(), placed);
        EXPECT_EQ(Heard("drag"), placed);
        EXPECT_EQ(Heard("drop"), placed);
        if (Praised() > before) praised.push_back(placed);
        EXPECT_TRUE(place->targetSpine->gameObject()->activeSelf());
    }
    // Stage two praises every second picture and, unlike stage one, does not leave out the last.
    EXPECT_EQ(praised, (std::vector<int>{2, 4}));
    // The fourth picture brings both a praise and the closing voice, so the order of the log shows
    // which one came later.
    EXPECT_EQ(Sounds()->played().back()->name(), "jungle done") << "the stage's voice replaces the last praise";
    // Praise and closing voice share the root's source, so its clip shows which of them is left to
    // be heard.
    EXPECT_EQ(Sounds()->GetComponent<engine::AudioSource>()->clip()->name(), "jungle done");
    EXPECT_FALSE(N::PuzzleAnimationsManager::Instance()->puzzleBox->activeSelf());
    for (auto& branch : stage->branches) EXPECT_FALSE(branch->activeSelf());
    // A drag takes six frames, so all four need about 0.4 s, and even the first place's 2 s sound
    // is still running.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Place(i)->targetSpine->GetComponent<engine::AudioSource>()->isPlaying()) << "place " << i;
    EXPECT_TRUE(NextShown());
}

TEST_F(JunglePuzzleTest, APieceOrPictureWithNowhereToGoIsLeftOutWithOneLineAndThePuzzleStillEnds) {
    BuildJungle({.easyPieces = 2, .pictures = 2});
    // The entry is changed before Start, so the puzzle meets the extra piece and picture when it
    // builds its stages.
    engine::GameObject* jungle = shell->alHaadiyMiniGames[0].miniGame.Get();
    // The board has slots 0 and 1 only, so a piece with index 99 cannot be placed.
    jungle->GetComponent<N::PuzzleDataManager>()->easyData.push_back(Pieces(99, 1)[0]);
    N::StageTwoManager::StageTwoImages lost;
    lost.spineImage = engine::Ref<engine::Sprite>(Picture());
    lost.index = 99;
    // Stage two is still inactive at this point; the argument makes the search include inactive
    // children.
    jungle->GetComponentInChildren<N::StageTwoManager>(true)->stageTwoImages.push_back(lost);
    // Opened before Start, because the line about the piece is logged while the board is being
    // built.
    engine::Debug::ScopedCapture capture;
    Start();
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "piece 99 has no slot"), 1u);
    // Three pieces were given and two kept. Left in the list, the third would keep stage one from
    // ending.
    EXPECT_EQ(BoardManager()->refList.size(), 2u);
    FinishStageOne();
    ASSERT_TRUE(RunUntil([&] { return Stage()->refObject.Get() != nullptr; }, 4.0));
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "picture 99 has no place"), 1u);
    // The limit of five tries ends the loop even if a picture without a place were on offer, since
    // DropPicture would leave it there.
    for (int guard = 0; guard < 5 && Stage()->refObject; ++guard) DropPicture(0.0f);
    // Two of the three pictures given can be placed, and the end has to be reckoned from those
    // two.
    EXPECT_EQ(Stage()->CompletedPuzzlePieces(), 2);
    EXPECT_TRUE(NextShown()) << "the puzzle waits for a picture that has no place";
}

TEST_F(JunglePuzzleTest, EmptyPraiseAndWrongDropVoicesAreLoggedWhenTheSceneLoadsAndThenSkipped) {
    BuildJungle({.easyPieces = 3, .voices = false});
    const std::vector<std::string> lines = shell->ValidateSequence();
    // One line for each empty list, with the wrong-drop voices before the praise.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("wrong-placement"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("praise"), std::string::npos) << lines[1];
    // The empty lists are reported, but they do not take the puzzle out of the sequence.
    ASSERT_EQ(shell->alHaadiyMiniGames.size(), 1u) << "the puzzle still runs";
    Start();
    // The finger at (-5, -3) puts the piece at (-6, -2), away from all three slots at x 0, 2 and
    // 4.
    N::PuzzlePieceController* piece = TakeFromTray({-5, -3, 0});
    ASSERT_NE(piece, nullptr);
    FingerUp();  // on no slot: back to the tray, no voice to play
    EXPECT_TRUE(Tray()->uiObject->activeSelf());
    FinishStageOne();  // the second piece would be praised
    EXPECT_EQ(BoardManager()->completedPieces, 3);
    EXPECT_EQ(Praised(), 0);
    // Only the two empty lists fall silent; the voice that closes the stage still plays.
    EXPECT_EQ(Heard("picture done"), 1);
}

}  // namespace namesgametest
