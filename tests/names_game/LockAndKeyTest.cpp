// The lock-and-key screen: the key into the padlock, a sticker won per visit into the next slot of the
// progress bar, across the visits of one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "names_game/KeyController.h"
#include "names_game/LockAndKeyAnimationController.h"
#include "names_game/LockAndKeyDataManager.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "names_game/NotebookAnimations.h"
#include "names_game/NotebookManager.h"
#include "names_game/NotebookSoundsManager.h"
#include "names_game/StickersDragController.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "names_game/ProgressPoint.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Fixture for the lock-and-key screen. A test calls BuildShell, then BuildLockScreen (it needs
// shellRoot and shell), fills the shell's sequence and calls Wake; after that ToFirstVisit,
// OpenLock and ToNextVisit walk through the run by pressing N. Anything a test changes in the data
// or the sounds has to be in place before Wake, because the load checks look at it.
class LockAndKeyTest : public NamesGameFixture {
protected:
    // Makes a new sprite per call, so the tests can tell pictures apart by pointer. At 100 pixels
    // a unit, a width of 150 gives a sprite 1.5 units wide.
    static engine::Sprite* Picture(int width) {
        return engine::Sprite::Create(engine::Texture::Create(width, 100),
                                      engine::Rect(0, 0, static_cast<float>(width), 100), {0.5f, 0.5f}, 100.0f);
    }
    static engine::Image* UiImage(engine::GameObject* parent, const std::string& name, bool active) {
        auto* object = Child(parent, name, active);
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<engine::Image>();
    }

    // The lock-and-key screen (hidden) with `stickers` stickers, `slots` slots and `skins` looks.
    void BuildLockScreen(int stickers, int slots, int skins) {
        // The screen is built inactive, so it is the shell's sequence that shows it; ToFirstVisit
        // asserts exactly that.
        lockScreen = Child(shellRoot, "LockAndKey", false);
        auto* data = lockScreen->AddComponent<N::LockAndKeyDataManager>();
        for (int i = 0; i < stickers; ++i) data->stickers.emplace_back(Picture(100 + i));
        for (int i = 0; i < skins; ++i) {
            N::LockAndKeyDataManager::LockAndKeySkins look;
            // The name must match a skin of the padlock rig:
            // ThePadlockWearsTheLookOfItsKeyFromTheFirstVisitOn builds skins look0, look1 and
            // look2 to pair with these.
            look.locks = "look" + std::to_string(i);
            look.keys = engine::Ref<engine::Sprite>(Picture(50 + i));
            // Kept in the same order as the looks, so keySprites[i] is the key picture of "look" +
            // i.
            keySprites.push_back(look.keys.Get());
            data->lockAndKeySkins.push_back(look);
        }
        lockScreen->AddComponent<engine::AudioSource>();
        sounds = lockScreen->AddComponent<N::LockAndKeySoundsManager>();
        sounds->dragKeyIntoPadLock = engine::Ref<engine::AudioClip>(Clip("drag voice", 0.5f));
        sounds->youWonASticker.emplace_back(Clip("you won", 0.5f));
        auto* animation = lockScreen->AddComponent<N::LockAndKeyAnimationController>();
        animation->firstPoint = engine::Ref<engine::Transform>(Child(lockScreen, "Front")->transform());
        animation->targetPosition = engine::Ref<engine::Transform>(Child(lockScreen, "Inside")->transform());
        animation->claimedSticker = engine::Ref<engine::Image>(UiImage(lockScreen, "Claimed", false));
        manager = lockScreen->AddComponent<N::LockAndKeyManager>();
        manager->dataClass = engine::Ref<N::LockAndKeyDataManager>(data);
        // A slot's Sticker and Light images start hidden, so an active Sticker means that the slot
        // has been filled during the run. The manager receives the Sticker object itself, not the
        // slot around it.
        for (int i = 0; i < slots; ++i) {
            auto* slot = Child(lockScreen, "Slot" + std::to_string(i));
            auto* point = slot->AddComponent<N::ProgressPoint>();
            point->sticker = engine::Ref<engine::Image>(UiImage(slot, "Sticker", false));
            point->heighlightImage = engine::Ref<engine::Image>(UiImage(slot, "Light", false));
            manager->progressPoints.emplace_back(point->sticker->gameObject());
            // The same image the manager shows, in slot order; the tests read its active flag and
            // its sprite to see what was won.
            slotImages.push_back(point->sticker.Get());
        }
        auto* keyObject = Child(lockScreen, "Key");
        // The home position lies away from the origin, so a key that was merely reset to zero
        // would fail the check that it went back where it started.
        keyObject->transform()->SetLocalPosition({-4, -2, 0});
        auto* renderer = keyObject->AddComponent<engine::SpriteRenderer>();
        keyObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        key = keyObject->AddComponent<N::KeyController>();
        // The manager holds the key's renderer, not its controller, so the look drawn for a visit
        // is read as manager->key->sprite().
        manager->key = engine::Ref<engine::SpriteRenderer>(renderer);
        auto* padlock = Child(lockScreen, "Padlock");
        padlock->SetTag("Lock");
        lockCollider = padlock->AddComponent<engine::BoxCollider2D>();
        shell->lockAndKey = engine::Ref<engine::GameObject>(lockScreen);
    }

    // Ends the story and reaches the first lock-and-key visit of an alternating G, L, G, L ... sequence.
    void ToFirstVisit() {
        // Presses N twice after the intro, so the sequence must begin with an ordinary entry
        // followed by a lock entry. A failed ASSERT here leaves just this helper; the calling test
        // runs on with the failure recorded.
        EndIntro();
        PressKey(engine::KeyCode::N);  // the story over entry 0
        PressKey(engine::KeyCode::N);  // entry 1: the lock-and-key screen
        ASSERT_TRUE(lockScreen->activeSelf());
    }
    // The key meets the padlock; returns whether Next came within the screen's animations.
    bool OpenLock() {
        // Calls the trigger callback directly with the padlock's collider instead of dragging the
        // key, so the result does not depend on pointer input or on where the two objects stand.
        // It then runs frames for up to 6 seconds; the caller must check the returned value.
        key->OnTriggerEnter2D(lockCollider);
        return RunUntil([&] { return NextShown(); }, 6.0);
    }
    // From a visit's Next to the next visit: an ordinary entry, then the screen again.
    void ToNextVisit() {
        // Works only from a visit whose Next is already shown and that has an ordinary entry and
        // another lock entry after it, which is why the loops skip this call after their last
        // visit.
        PressKey(engine::KeyCode::N);
        EXPECT_FALSE(lockScreen->activeSelf()) << "the Next press after the sticker hides the screen";
        PressKey(engine::KeyCode::N);
    }
    // Counts by clip pointer over the whole play history of the sounds manager, so the number
    // covers the visits so far and not just the current one.
    int Heard(const engine::Ref<engine::AudioClip>& clip) const {
        return static_cast<int>(std::count(sounds->played().begin(), sounds->played().end(), clip.Get()));
    }

    // These raw pointers own nothing. They point into the hierarchy under shellRoot and dangle
    // once it is destroyed, until BuildLockScreen sets them again.
    engine::GameObject* lockScreen = nullptr;
    N::LockAndKeySoundsManager* sounds = nullptr;
    N::LockAndKeyManager* manager = nullptr;
    N::KeyController* key = nullptr;
    engine::BoxCollider2D* lockCollider = nullptr;
    // BuildLockScreen appends to this list and to keySprites without emptying them, so a test that
    // builds more than once clears both first.
    std::vector<engine::Image*> slotImages;
    std::vector<engine::Sprite*> keySprites;
};

// Plays four visits with four stickers, four slots and three looks, once per random seed. Since
// there are exactly as many stickers as visits, a single repeated draw would leave the set of won
// stickers smaller than 4.
TEST_F(LockAndKeyTest, EachVisitWinsANewStickerIntoTheNextSlotWithTheDragVoiceOnTheFirstThreeOnly) {
    for (int seed : {1, 7, 42}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding before the build makes the random draws of the run repeatable, and the trace
        // above names the seed of a failing run.
        engine::Random::InitState(seed);
        // Without this, slotImages[0] to slotImages[3] would still be the destroyed images of the
        // previous seed's run.
        slotImages.clear();
        keySprites.clear();
        BuildShell();
        BuildLockScreen(4, 4, 3);
        shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry(),
                                    Entry("C"), LockEntry(), Entry("D"), LockEntry()};
        Wake();
        ToFirstVisit();
        std::vector<engine::Sprite*> keys;
        for (int visit = 0; visit < 4; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit + 1));
            // Read before the lock opens, while the key still wears this visit's look.
            keys.push_back(manager->key->sprite());
            ASSERT_TRUE(OpenLock()) << "the sticker never enabled Next";
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_EQ(slotImages[slot]->gameObject()->activeSelf(), slot <= visit) << "slot " << slot;
            // The newest sticker is at the back of the shell's list, so the slot just filled must
            // show that one. After the second visit, for example, slots 0 and 1 are active and
            // slot 1 carries the back of the list.
            EXPECT_EQ(slotImages[visit]->sprite(), shell->noteBookStickers.back().Get());
            if (visit < 3) ToNextVisit();
        }
        std::set<engine::Sprite*> won;
        for (auto& sticker : shell->noteBookStickers) won.insert(sticker.Get());
        EXPECT_EQ(won.size(), 4u) << "a sticker was won twice";
        // Compares neighbours only. Four visits share three looks, so some look has to come back;
        // it just may not come back on the very next visit.
        for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_NE(keys[i], keys[i - 1]) << "the same look twice";
        // Four visits were played but three drag voices are expected: the fourth visit goes
        // without.
        EXPECT_EQ(Heard(sounds->dragKeyIntoPadLock), 3);
        // Removed at once rather than at the end of a frame, so the next seed's shell is not built
        // while the old one still exists.
        engine::Object::DestroyImmediate(shellRoot);
    }
}

// With a single look there is no different one to draw for the second visit, so a draw that
// insisted on a change would never end. The expected result is the same key picture again and one
// warning for the run, not one per visit.
TEST_F(LockAndKeyTest, AOneLookPadlockIsUsedEveryVisitAndTheRunGoesOn) {
    BuildShell();
    BuildLockScreen(2, 2, 1);
    shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry()};
    // The capture opens before Wake so that a warning logged during loading is counted as well.
    engine::Debug::ScopedCapture capture;
    Wake();
    ToFirstVisit();
    ASSERT_TRUE(OpenLock());
    ToNextVisit();
    ASSERT_TRUE(OpenLock()) << "the second visit hung drawing a different look";
    EXPECT_EQ(manager->key->sprite(), keySprites[0]);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Warning, "one padlock look"), 1u);
}

TEST_F(LockAndKeyTest, WithoutAWonVoiceTheWinPlaysNoneAndTheVisitStillFinishes) {
    BuildShell();
    BuildLockScreen(1, 1, 2);
    // Emptied before Wake, because the missing voice is expected to be reported by the first frame
    // and not at the moment of the win.
    sounds->youWonASticker.clear();
    shell->alHaadiyMiniGames = {Entry("A"), LockEntry()};
    engine::Debug::ScopedCapture capture;
    Wake();
    Frames(1);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Warning, "no \"you won a sticker\" voice"), 1u);
    ToFirstVisit();
    ASSERT_TRUE(OpenLock());
    // The sticker still counts: a missing voice must not stop the win from reaching the shell's
    // list.
    EXPECT_EQ(shell->noteBookStickers.size(), 1u);
}

// The smaller of the two numbers limits the visits. Both cases allow one, whether 1 sticker with 3
// slots or 3 stickers with 1 slot, so of the two lock entries the second is dropped.
TEST_F(LockAndKeyTest, LockEntriesBeyondTheStickersOrSlotsAreSkippedWhenTheSceneLoads) {
    struct Case {
        const char* name;
        int stickers;
        int slots;
    };
    for (const Case& c : {Case{"fewer stickers", 1, 3}, Case{"fewer slots", 3, 1}}) {
        SCOPED_TRACE(c.name);
        slotImages.clear();
        keySprites.clear();
        BuildShell();
        BuildLockScreen(c.stickers, c.slots, 2);
        shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry(), Entry("C")};
        engine::Debug::ScopedCapture capture;
        Wake();
        Frames(1);  // the shell checks its sequence on its first frame
        // Five entries minus the one surplus lock entry. The ordinary entries stay, including the
        // one that follows the dropped entry.
        EXPECT_EQ(shell->alHaadiyMiniGames.size(), 4u);
        EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "no sticker or progress-bar slot left"), 1u);
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(LockAndKeyTest, ThePadlockWearsTheLookOfItsKeyFromTheFirstVisitOn) {
    BuildShell();
    BuildLockScreen(3, 3, 3);
    // A padlock rig of one body slot with a body per look; it is asleep (inside the hidden screen) until the
    // first visit shows it, after the manager has drawn the look.
    nlohmann::json rig = {{"bones", {{{"name", "root"}}}},
                          {"slots", {{{"name", "body"}, {"bone", "root"}, {"attachment", "body"}}}},
                          {"skins", nlohmann::json::object()}};
    // The default skin is left empty, so the body's picture can come only from one of the look
    // skins.
    rig["skins"]["default"] = nlohmann::json::object();
    for (int i = 0; i < 3; ++i)
        rig["skins"]["look" + std::to_string(i)] = {{"body", {{"body", {{"sprite", "body" + std::to_string(i)}}}}}};
    auto data = engine::SkeletonData::FromJson(rig, "Padlock");
    ASSERT_TRUE(data.ok()) << data.error();
    auto* padlock = lockCollider->gameObject()->AddComponent<engine::SkeletonAnimation>();
    // The asset registry takes over the skeleton data through the move, and the component keeps
    // working with the pointer it returns.
    padlock->SetSkeletonData(static_cast<engine::SkeletonData*>(engine::Assets::Adopt(std::move(data).value())));
    // Starting on look0 exposes a draw that gets lost when the rig wakes: the padlock would stay
    // on look0. As neighbouring visits draw different looks, at least one visit has to leave it.
    padlock->SetInitialSkinName("look0");
    manager->lockSkin = engine::Ref<engine::SkeletonAnimation>(padlock);
    shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry(), Entry("C"), LockEntry()};
    Wake();
    ToFirstVisit();
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        const auto& looks = manager->dataClass->lockAndKeySkins;
        // Works backwards from the key's picture to the look that was drawn, so the expected skin
        // name does not depend on the order of the random draws.
        const auto drawn = std::find_if(looks.begin(), looks.end(),
                                        [&](const auto& look) { return look.keys.Get() == manager->key->sprite(); });
        // The next checks dereference this iterator, so a key picture outside the list must end
        // the test here.
        ASSERT_NE(drawn, looks.end());
        ASSERT_TRUE(padlock->valid());
        EXPECT_EQ(padlock->skeleton().skinName(), drawn->locks) << "the padlock and its key disagree";
        ASSERT_TRUE(OpenLock());
        if (visit < 2) ToNextVisit();
    }
}

TEST_F(LockAndKeyTest, AfterTheKeyMeetsTheLockInputIsIgnoredAndHidingTheScreenPutsTheKeyBack) {
    BuildShell();
    BuildLockScreen(2, 2, 2);
    shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry()};
    Wake();
    ToFirstVisit();
    // Taken during the first visit, before the key moves, so it is the place the key has to return
    // to.
    const engine::Vector3 home = key->transform()->localPosition();
    ASSERT_TRUE(OpenLock());
    // The flag is still down when Next shows; it comes back up only through the hiding and showing
    // done by ToNextVisit.
    EXPECT_FALSE(key->canInteract);
    ToNextVisit();
    EXPECT_TRUE(key->canInteract);
    EXPECT_EQ(key->transform()->localPosition(), home);
    // A key that is back home with its collider off could not be touched on the second visit.
    EXPECT_TRUE(key->GetComponent<engine::BoxCollider2D>()->enabled());
}

// ---- the sticker notebook ----

namespace {
// Another owner of the trigger-query switch (a maze entry) that lets go when destroyed.
class MazeOwner : public engine::ScriptBehaviour {
public:
    MazeOwner() { OptOutOfFrameCalls(); }
    // Taken once in Awake and given back once in OnDestroy, so the hold lasts as long as the
    // object does.
    engine::TriggerQueryRequest request;

protected:
    void Awake() override { request.Acquire(); }
    void OnDestroy() override { request.Release(); }
};
}  // namespace

// Builds on the lock-and-key fixture because the notebook shows the stickers won there.
// BuildNotebook must come after BuildLockScreen, since it hands lockScreen to the notebook
// manager, and before Wake.
class NotebookTest : public LockAndKeyTest {
protected:
    void BuildNotebook(int points) {
        notebookScreen = Child(shellRoot, "NotebookScreen", false);
        notebookScreen->AddComponent<engine::AudioSource>();
        notebookScreen->AddComponent<N::NotebookSoundsManager>();
        auto* animations = notebookScreen->AddComponent<N::NotebookAnimations>();
        // Two scales in turn: a sticker pops up to 1.0 in 0.3 s and, once placed on the book,
        // settles at 0.8 in 0.2 s. The test waits for 0.8 to know that the last sticker has
        // settled.
        animations->targetScale = 1.0f;
        animations->duration = 0.3f;
        animations->finalScale = 0.8f;
        animations->finalDuration = 0.2f;
        notebookManager = notebookScreen->AddComponent<N::NotebookManager>();
        notebookManager->targetPosition = {-3.0f, 2.0f};
        notebookManager->lockAndKey = engine::Ref<engine::GameObject>(lockScreen);
        notebookManager->notebookAnimations = engine::Ref<N::NotebookAnimations>(animations);
        auto* holder = Child(notebookScreen, "Points");
        notebookManager->notebookStickerPoints = engine::Ref<engine::Transform>(holder->transform());
        // The points start hidden, and the test follows the layout by watching them become active
        // one after another.
        for (int i = 0; i < points; ++i) {
            auto* point = Child(holder, "Point" + std::to_string(i), false);
            point->AddComponent<engine::SpriteRenderer>();
            stickerPoints.push_back(point->AddComponent<N::StickersDragController>());
        }
        auto* book = Child(notebookScreen, "Book");
        book->SetTag("Notebook");
        book->transform()->SetPosition({3, -2, 0});
        // The book covers x 1.5 to 4.5 and y -3.5 to -0.5, so a drop at (-1, -3) misses it while
        // drops at (3, -2) and (3.2, -2) land on it.
        book->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
        notebookManager->notebook = engine::Ref<engine::Transform>(book->transform());
        shell->noteBook = engine::Ref<engine::GameObject>(notebookScreen);
    }

    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A finger drag from `from` to `to` over several frames.
    void Drag(engine::Vector3 from, engine::Vector3 to) {
        // The press gets a frame of its own at the starting point, so it is handled before the
        // first move arrives.
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, Screen(from));
        Frames(1);
        // Ten equal moves, one a frame; the last has the fraction 10 / 10 and so ends exactly on
        // the target.
        for (int step = 1; step <= 10; ++step) {
            engine::Input::FeedPointerMove(engine::Input::kMousePointerId, Screen(from + (to - from) * (step / 10.0f)));
            Frames(1);
        }
        Frames(3);
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, Screen(to));
        Frames(1);
    }

    engine::GameObject* notebookScreen = nullptr;
    N::NotebookManager* notebookManager = nullptr;
    std::vector<N::StickersDragController*> stickerPoints;
};

// Wins two stickers, opens the notebook with three points, then checks the layout, picking, a
// missed drop, two placements and the wait before Next. The two N presses after the second win
// pass entry B first.
TEST_F(NotebookTest, StickersAreLaidOutApartAndNextComesThreeFramesAfterTheLastSettles) {
    BuildShell();
    BuildLockScreen(2, 2, 2);
    BuildNotebook(3);
    shell->alHaadiyMiniGames = {Entry("A"), LockEntry(), Entry("B"), LockEntry(), NotebookEntry()};
    // A maze entry before the notebook took and let go of the trigger-query switch.
    auto* maze = engine::GameObject::Create("Maze")->AddComponent<MazeOwner>();
    Wake();
    ToFirstVisit();
    ASSERT_TRUE(OpenLock());
    ToNextVisit();
    ASSERT_TRUE(OpenLock());
    // The maze owner has held the switch through both lock visits and goes just before the
    // notebook opens, so its release must not take the switch away from the notebook.
    engine::Object::Destroy(maze->gameObject());
    PressKey(engine::KeyCode::N);  // entry B
    PressKey(engine::KeyCode::N);  // the notebook
    ASSERT_TRUE(notebookScreen->activeSelf());
    EXPECT_FALSE(lockScreen->activeSelf());

    // Laid out 0.2 s apart, each half the previous point's width + 2 to the right.
    EXPECT_TRUE(stickerPoints[0]->gameObject()->activeSelf());
    EXPECT_FALSE(stickerPoints[1]->gameObject()->activeSelf());
    // The limit is the 0.2 s spacing plus 0.05 s, about three frames of slack.
    ASSERT_TRUE(RunUntil([&] { return stickerPoints[1]->gameObject()->activeSelf(); }, 0.25));
    EXPECT_FALSE(stickerPoints[2]->gameObject()->activeSelf()) << "a point with no sticker left shows";
    // Which sticker came first is random, so the width is read from the sprite. A 100-pixel
    // sticker is 1 unit wide, which puts the second point at -3 + 0.5 + 2 = -0.5.
    const float width0 = stickerPoints[0]->GetComponent<engine::SpriteRenderer>()->sprite()->rect().width / 100.0f;
    EXPECT_FLOAT_EQ(stickerPoints[0]->transform()->localPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(stickerPoints[1]->transform()->localPosition().x, -3.0f + width0 / 2.0f + 2.0f);
    Seconds(0.5);  // the pop-ups end

    EXPECT_TRUE(engine::Physics2D::queriesHitTriggers()) << "the maze's end switched trigger queries off";
    const engine::Vector3 first = stickerPoints[0]->transform()->position();
    // A point query passes over trigger colliders while the switch is off, so a null result would
    // mean that a finger cannot find the sticker.
    EXPECT_NE(engine::Physics2D::OverlapPoint({first.x, first.y}), nullptr) << "the sticker cannot be picked";

    // A sticker let go away from the notebook stays there and can be dragged again.
    Drag(first, {-1, -3, 0});
    EXPECT_FALSE(stickerPoints[0]->isPlaced);
    // Starts at the spot of the missed drop, so this drag can succeed only if the sticker really
    // stayed there.
    Drag({-1, -3, 0}, {3, -2, 0});
    ASSERT_TRUE(stickerPoints[0]->isPlaced);
    // One of the two stickers is still loose, so the entry is not finished.
    EXPECT_FALSE(NextShown());
    // Dropped 0.2 units beside the first sticker, so the two overlap and their sorting order
    // decides which one is seen.
    Drag(stickerPoints[1]->transform()->position(), {3.2f, -2, 0});
    ASSERT_TRUE(stickerPoints[1]->isPlaced);
    EXPECT_GT(stickerPoints[1]->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
              stickerPoints[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder())
        << "a later sticker lies under an earlier one";
    ASSERT_TRUE(RunUntil([&] { return stickerPoints[1]->transform()->localScale().x <= 0.8f + 1e-4f; }, 0.5));
    // Counting starts when the last sticker has reached its final scale. The cap of 10 keeps the
    // loop from running on if Next does not come; the check after the loop then fails.
    int frames = 0;
    while (!NextShown() && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(NextShown());
    EXPECT_GE(frames, 3) << "Next came before three frames had passed";
}

}  // namespace namesgametest
