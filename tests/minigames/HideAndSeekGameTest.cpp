// The hide-and-seek game: the hiding spot draw, doors that open, find Pemrod or close again, fixed spots
// that shake, and the fallbacks for scenes with few spots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/HideAndSeekManager.h"
#include "minigames/HidingSpostsManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/minigames/MiniGamesWorldFixture.h"

namespace minigamestest {
namespace {

using ZQD::YV::HideAndSeekManager;
using ZQD::YV::HidingSpostsManager;

// An angle in degrees as -180..180.
float Signed(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, -350 becomes 10. Exactly 180 and -180 stay as they are.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

class HideAndSeekGameTest : public MiniGamesWorldFixture {
protected:
    // A spot at x; a door hangs from a hinge object of its own.
    HidingSpostsManager* Spot(const std::string& name, float x, bool door, bool drawn = true) {
        engine::GameObject* object = Boxed(name, {x, 0, 0});
        // Order 5 lies below the 20 given to the manager. With `drawn` false the spot has no
        // renderer at all, which is the case the cloud test needs.
        if (drawn) object->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
        if (door) {
            engine::GameObject* hinge = engine::GameObject::Create(name + "Hinge");
            hinge->transform()->SetPosition({x, 0, 0});
            // The spot keeps its world place when it moves under the hinge. The swing is read from
            // the hinge, which is why the tests look at the parent's angle for a door and at the
            // spot's own for a bush.
            object->transform()->SetParent(hinge->transform(), true);
        }
        auto* spot = object->AddComponent<HidingSpostsManager>();
        spot->objectStates.isMoveable = door;
        // The angle an open door must reach. Fixed spots get it too, but they only shake.
        spot->objectStates.targetRotation = {0, 0, 90};
        return spot;
    }
    HideAndSeekManager* Manager(const std::vector<HidingSpostsManager*>& spots, bool start) {
        engine::GameObject* host = engine::GameObject::Create("HideAndSeek");
        host->SetActive(false);
        auto* manager = host->AddComponent<HideAndSeekManager>();
        // The order of the list is the index that the draw returns.
        for (HidingSpostsManager* spot : spots) manager->hidingSpots.emplace_back(spot);
        engine::GameObject* pemrod = engine::GameObject::CreateTemplate("Pemrod");
        manager->pemrodTemplate = engine::Ref<engine::GameObject>(pemrod);
        manager->sortingOrder = 20;
        manager->SeedRandom(11);
        // Left inactive, the manager can be asked for draws directly without hiding anybody by
        // itself.
        if (start) host->SetActive(true);
        return manager;
    }
    // The angle is brought to -180..180 so that a small swing to the other side compares as such:
    // 358.5 reads as -1.5.
    static float Z(engine::Transform* transform) { return Signed(transform->localEulerAngles().z); }
};

TEST_F(HideAndSeekGameTest, PemrodNeverHidesBehindTheSameSpotTwiceInARow) {
    std::vector<HidingSpostsManager*> spots;
    for (int i = 0; i < 6; ++i) spots.push_back(Spot("Spot" + std::to_string(i), 3.0f * i, false));
    HideAndSeekManager* manager = Manager(spots, false);
    // No index is -1, so the first draw has nothing to collide with.
    int last = -1;
    std::vector<int> seen(6, 0);
    for (int round = 0; round < 100; ++round) {
        const int index = manager->GetRandomHidingSpotIndex();
        ASSERT_NE(index, last) << "round " << round;
        ++seen[static_cast<std::size_t>(index)];
        last = index;
    }
    // Avoiding the last spot alone could be met by switching between two of them, so all six must
    // have come up in the 100 rounds.
    for (int count : seen) EXPECT_GT(count, 0) << "every spot gets its turn";
}

TEST_F(HideAndSeekGameTest, FewSpotsPlayWithFallbacks) {
    std::vector<HidingSpostsManager*> spots = {Spot("Only", 0, false)};
    HideAndSeekManager* manager = Manager(spots, false);
    // With a single spot the rule against repeats has to give way, since there is no other index
    // to draw.
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(manager->GetRandomHidingSpotIndex(), 0) << "one spot is used again";
    spots.push_back(Spot("Second", 3, false));
    spots.push_back(Spot("Third", 6, false));
    // The manager holds its own list, so the two new spots are added to it as well.
    manager->hidingSpots.emplace_back(spots[1]);
    manager->hidingSpots.emplace_back(spots[2]);
    manager->ChooseRandomFive();
    EXPECT_EQ(manager->randomFive.size(), 3u) << "fewer than five: all of them wiggle";
}

TEST_F(HideAndSeekGameTest, ASpotWithoutARendererInASmallSceneHidesPemrodAtItsOwnPlace) {
    std::vector<HidingSpostsManager*> spots;
    // The spots stand at 3, 6 and 9. None is at 0, so a Pemrod left at the origin would not pass
    // for a hidden one.
    for (int i = 0; i < 3; ++i) spots.push_back(Spot("Cloud" + std::to_string(i), 3.0f * (i + 1), false, false));
    HideAndSeekManager* manager = Manager(spots, true);
    Frames(2);
    ASSERT_NE(manager->objectReferance.Get(), nullptr);
    EXPECT_EQ(manager->playerPemrod->transform()->position().x, manager->objectReferance->transform()->position().x);
}

TEST_F(HideAndSeekGameTest, ADoorHidingPemrodOpensAndHeIsFound1point2SecondsLater) {
    HidingSpostsManager* door = Spot("Wardrobe", 0, true);
    HideAndSeekManager* manager = Manager({door}, true);
    Frames(2);
    // The wardrobe is the only spot, so he must be behind it whatever the seed.
    ASSERT_TRUE(door->occupiedPemrod);
    ASSERT_NE(manager->playerPemrod.Get(), nullptr);
    EXPECT_EQ(manager->playerPemrod->transform()->position().x, 0.0f) << "behind the spot";
    const double tapped = engine::Time::time();
    // The press goes in as screen coordinates through the manager, so finding the spot under the
    // finger is tested along with the door.
    manager->PressAt(Screen({0, 0, 0}).x, Screen({0, 0, 0}).y);
    EXPECT_FALSE(door->canInteract) << "no taps while it swings";
    // The collider going off is taken as the moment he is found.
    ASSERT_TRUE(Until([&] { return !door->GetComponent<engine::BoxCollider2D>()->enabled(); }));
    EXPECT_NEAR(engine::Time::time() - tapped, 1.2, 0.05);
    EXPECT_TRUE(door->isDoorOpen) << "and it stays open";
    EXPECT_NEAR(Z(door->transform()->parent()), 90.0f, 0.5f);
    // The next search closes every door and hides him again.
    ASSERT_TRUE(Until([&] { return door->GetComponent<engine::BoxCollider2D>()->enabled(); }));
    EXPECT_FALSE(door->isDoorOpen);
    // Hiding may come a little after the colliders are back, hence the short wait.
    EXPECT_TRUE(Until([&] { return door->occupiedPemrod; }, 0.5)) << "hidden again";
}

TEST_F(HideAndSeekGameTest, AnEmptyDoorOpensWaitsAndClosesAgain) {
    // There is no manager in this scene, so nothing ever marks the door as occupied.
    HidingSpostsManager* door = Spot("Shed", 0, true);
    Frames(1);
    door->OnMouseDown();
    Seconds(1.1);
    EXPECT_TRUE(door->isDoorOpen);
    Seconds(1.05);  // 2.15 s: still open
    EXPECT_NEAR(Z(door->transform()->parent()), 90.0f, 0.5f);
    ASSERT_TRUE(Until([&] { return !door->isDoorOpen; }));
    EXPECT_NEAR(Z(door->transform()->parent()), 0.0f, 0.5f);
    EXPECT_TRUE(door->canInteract);
}

TEST_F(HideAndSeekGameTest, AnOpenDoorTappedClosesAndAFixedSpotRestartsItsShakeOnEveryTap) {
    HidingSpostsManager* door = Spot("Shed", 0, true);
    HidingSpostsManager* bush = Spot("Bush", 4, false);
    Frames(1);
    door->OnMouseDown();
    Seconds(1.1);
    // Tapped after 1.1 s, when the door has finished opening; during the swing the tap would be
    // ignored.
    door->OnMouseDown();
    ASSERT_TRUE(Until([&] { return !door->isDoorOpen && door->canInteract; }, 1.5));

    bush->OnMouseDown();
    // The shake stands at +1.5 degrees after 0.2 s and at -1.5 after 0.4 s.
    Seconds(0.2);
    EXPECT_NEAR(Z(bush->transform()), 1.5f, 0.2f);
    Seconds(0.2);
    EXPECT_NEAR(Z(bush->transform()), -1.5f, 0.2f);
    bush->OnMouseDown();  // starts over from here
    Seconds(0.2);
    EXPECT_NEAR(Z(bush->transform()), 1.5f, 0.2f);
    // 0.7 s after the second tap the shake is over and the bush stands straight, although that tap
    // caught it at -1.5.
    Seconds(0.5);
    EXPECT_NEAR(Z(bush->transform()), 0.0f, 0.05f);
}

}  // namespace
}  // namespace minigamestest
