// The object modifiers of interactive pages: random and shuffled places and parents, the scale and colour
// restores, the nearest-object tracker, showing, hiding and switching parts, and the before/after states.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "page/BoxColliderModifier.h"
#include "page/ComponentStateModifier.h"
#include "page/GameObjectModifier.h"
#include "page/IInteractable.h"
#include "page/InteractableModifier.h"
#include "page/NearestObject.h"
#include "page/ObjectPosition.h"
#include "page/ObjectPuzzleComponentState.h"
#include "page/ObjectRandomPosition.h"
#include "page/ObjectScale.h"
#include "page/PositionModifier.h"
#include "page/PuzzleComponentState.h"
#include "page/PuzzleComponentStateType.h"
#include "page/RegisterPageComponents.h"
#include "page/SpineColorModifier.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/serial/SceneDocument.h"
#include "story/SceneAnimationEvent.h"
#include "story/SpineColor.h"
#include "tests/story/StoryFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Journal = std::vector<std::string>;

// A page part that only records what it was told.
class RecordingPart : public engine::ScriptBehaviour, public IInteractable {
public:
    // Each call is kept in order as well as by value, so a test can tell one call with false from
    // two such calls, and both from no call at all.
    RecordingPart() { OptOutOfFrameCalls(); }
    void SetInteractable(bool isTrue) override { calls.push_back(isTrue); }
    std::vector<bool> calls;
};

// A before/after state that writes to a journal, and throws when told to.
class RecordingState : public engine::ScriptBehaviour, public PuzzleComponentStateType {
public:
    RecordingState() { OptOutOfFrameCalls(); }
    void Before() override { Record("before"); }
    void After() override { Record("after"); }
    // Borrowed from the test, which must set it before Before or After runs, because Record writes
    // through it without a null check.
    Journal* journal = nullptr;
    std::string label;
    bool throws = false;

private:
    // The throw comes before the write, so a failing state leaves nothing in the journal. Its
    // label travels in the exception text instead, which lets a test recognise which state failed,
    // as with "second broke".
    void Record(const std::string& what) {
        if (throws) throw std::runtime_error(label + " broke");
        journal->push_back(label + " " + what);
    }
};

class ObjectModifiers : public storytest::StoryFixture {
protected:
    // The base fixture is set up first and the page components are registered after it. The tests
    // at the end of the file name component types and methods by string.
    void SetUp() override {
        StoryFixture::SetUp();
        RegisterPageComponents();
    }

    static GameObject* Make(const std::string& name, Transform* parent = nullptr, Vector3 position = {}) {
        GameObject* object = GameObject::Create(name);
        // The parent is set before the position, and the position is a world one. An item made
        // under a parent at (-50, 0, 0) with position (0, 2, 0) therefore stands at world (0, 2,
        // 0), which is (50, 2, 0) in its parent's space. Leaving the position out puts the object
        // at the world origin, wherever its parent is.
        if (parent) object->transform()->SetParent(parent, false);
        object->transform()->SetPosition(position);
        return object;
    }

    // An inactive object whose component is configured before it wakes.
    template <class T>
    static T* Sleeping(const std::string& name, Transform* parent = nullptr, Vector3 position = {}) {
        GameObject* object = Make(name, parent, position);
        // The object is switched off before the component is added, so the component's waking code
        // waits until the test activates the object. Fields, children and positions set in between
        // are what it sees when it wakes. A test that forgets the activation tests a component
        // that has not woken.
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    static void ExpectAt(const Transform* t, Vector3 expected) {
        // Compared by distance rather than by equality, so rounding from parent and child
        // transforms does not fail a test.
        EXPECT_LT(Vector3::Distance(t->position(), expected), 1e-4f)
            << t->gameObject()->name() << " at " << t->position().x << "," << t->position().y << "," << t->position().z;
    }

    // An ObjectRandomPosition at the origin over places at x = 10, 20, 30..., recording each place taken.
    ObjectRandomPosition* RandomOver(int places, Journal& taken) {
        auto* mover = Sleeping<ObjectRandomPosition>("Mover");
        for (int i = 0; i < places; ++i) {
            // Places are root objects, not children of the mover, so they keep their positions
            // when the mover goes to one of them. With three places they stand at x = 10, 20 and
            // 30.
            GameObject* place = Make("Place" + std::to_string(i), nullptr, {10.0f * (i + 1), 0, 0});
            mover->TargetPosition.emplace_back(place->transform());
        }
        // The listener holds the caller's journal by reference, so the journal has to outlive the
        // mover's last draw. Callers declare it before they call this.
        mover->OnPositionChange.AddListener(
            [&taken](Transform* place) { taken.push_back(place->gameObject()->name()); });
        // Activated last, so the component wakes with its list of places and its listener already
        // there.
        mover->gameObject()->SetActive(true);
        return mover;
    }
};

// ---- Random places

TEST_F(ObjectModifiers, PlacesWithoutRepeatsAreEachUsedOncePerRound) {
    // The rule has to hold for whatever order the generator gives, so it is tried with twenty
    // seeds rather than with one lucky sequence.
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Journal taken;
        ObjectRandomPosition* mover = RandomOver(3, taken);
        for (int call = 0; call < 6; ++call) {
            mover->SetRandomPositionNotSame();
            // The object stands where the place reported stands.
            ExpectAt(mover->transform(), GameObject::Find(taken.back())->transform()->position());
        }
        ASSERT_EQ(taken.size(), 6u);
        const std::set<std::string> all = {"Place0", "Place1", "Place2"};
        // Three draws that give a set of three names cannot contain a repeat. The six draws are
        // split after the third, so each half must use up all places by itself. Nothing is
        // demanded across the split: the fourth draw may name the same place as the third.
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.begin() + 3), all);
        EXPECT_EQ(std::set<std::string>(taken.begin() + 3, taken.end()), all);
        // The mover and places go at once because the next seed creates objects with the same
        // names. A leftover Place0 could otherwise be the one that Find returns.
        GameObject::DestroyImmediate(mover->gameObject());
        for (const std::string& name : all) GameObject::DestroyImmediate(GameObject::Find(name));
    }
}

TEST_F(ObjectModifiers, APlainRandomPlaceLeavesTheBagAndInvokesThePlacesEvent) {
    Journal taken;
    ObjectRandomPosition* mover = RandomOver(1, taken);
    int invoked = 0;
    // The event sits on the place, not on the mover. A draw must both report the place through
    // OnPositionChange and invoke the place's own SceneAnimationEvent, so three draws count to
    // three in each record.
    GameObject::Find("Place0")->AddComponent<SceneAnimationEvent>()->Events.AddListener([&] { ++invoked; });
    for (int call = 0; call < 3; ++call) mover->SetRandomPosition();
    EXPECT_EQ(taken, (Journal{"Place0", "Place0", "Place0"}));
    EXPECT_EQ(invoked, 3);
    // The bag belongs to the draws without repeats. A plain draw neither fills it nor takes from
    // it, which is also why the same single place can come up three times running.
    EXPECT_TRUE(mover->randomNotSamePosition.empty());
    ExpectAt(mover->transform(), {10, 0, 0});
}

TEST_F(ObjectModifiers, ADrawWithoutPlacesWarnsOnceAndLeavesTheObjectWhereItIs) {
    using Draw = void (ObjectRandomPosition::*)();
    // Both kinds of draw run through the same checks, each on a fresh mover, so a warning or a bag
    // entry from one cannot be counted for the other.
    for (Draw draw : {&ObjectRandomPosition::SetRandomPosition, &ObjectRandomPosition::SetRandomPositionNotSame}) {
        Journal taken;
        ObjectRandomPosition* mover = RandomOver(0, taken);
        // Moved away from the origin so that a draw which wrongly set a zero position would show
        // up in the last check.
        mover->transform()->SetPosition({1, 2, 0});
        engine::Debug::ScopedCapture capture;
        (mover->*draw)();
        EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u) << capture.Text();
        EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
        EXPECT_TRUE(capture.Contains("has no TargetPosition")) << capture.Text();
        EXPECT_TRUE(taken.empty());
        EXPECT_TRUE(mover->randomNotSamePosition.empty());
        ExpectAt(mover->transform(), {1, 2, 0});
        GameObject::DestroyImmediate(mover->gameObject());
    }
}

TEST_F(ObjectModifiers, TheRememberedPlaceAndTurnComeBackAndCanBeLent) {
    // The place and turn to come back to are those the object has when it wakes: (1, 1, 0) and no
    // turn.
    auto* mover = Sleeping<ObjectRandomPosition>("Mover", nullptr, {1, 1, 0});
    mover->includeRotation = true;
    GameObject* place = Make("Place", nullptr, {5, 0, 0});
    // The turn is carried over because includeRotation is set. The quarter turn gives the restore
    // below something to undo besides the position.
    place->transform()->SetEulerAngles({0, 0, 90});
    mover->TargetPosition.emplace_back(place->transform());
    mover->gameObject()->SetActive(true);
    place->transform()->SetPosition({6, 0, 0});  // places are read when drawn

    mover->SetRandomPosition();
    ExpectAt(mover->transform(), {6, 0, 0});
    EXPECT_NEAR(mover->transform()->eulerAngles().z, 90.0f, 1e-3f);
    mover->RestoreOriginalPosition();
    ExpectAt(mover->transform(), {1, 1, 0});
    EXPECT_NEAR(mover->transform()->eulerAngles().z, 0.0f, 1e-3f);

    GameObject* other = Make("Other", nullptr, {9, 9, 0});
    // The argument is what moves, not the mover: Other goes from (9, 9, 0) to the place the mover
    // remembered on waking.
    mover->MoveToObjectOriginalPosition(other->transform());
    ExpectAt(other->transform(), {1, 1, 0});
}

TEST_F(ObjectModifiers, RecordedPositionsGatherUnderOneLocationObjectBesideTheMover) {
    GameObject* page = Make("Page");
    GameObject* moverObject = Make("Star", page->transform(), {2, 3, 0});
    auto* mover = moverObject->AddComponent<ObjectRandomPosition>();
    mover->RecordPositionIntoTargetPosition();
    // The mover changes place between the two recordings, so the first recorded point must stay at
    // (2, 3, 0) while the mover leaves it. It does, because the points hang under an object beside
    // the mover and not under the mover itself.
    moverObject->transform()->SetPosition({4, 5, 0});
    mover->RecordPositionIntoTargetPosition();

    Transform* location = page->transform()->Find("Star Location");
    ASSERT_NE(location, nullptr);
    // Two recordings leave two points under one location object: the second call reuses what the
    // first one created. Each point is also appended to TargetPosition in the order of recording.
    ASSERT_EQ(location->childCount(), 2);
    ASSERT_EQ(mover->TargetPosition.size(), 2u);
    EXPECT_EQ(mover->TargetPosition[0].Get(), location->GetChild(0));
    EXPECT_EQ(location->GetChild(1)->gameObject()->name(), "position");
    ExpectAt(location->GetChild(0), {2, 3, 0});
    ExpectAt(location->GetChild(1), {4, 5, 0});
}

// ---- Shuffles

TEST_F(ObjectModifiers, ShufflingParentsShortOfParentsWarnsAndMovesNothing) {
    auto* modifier = Sleeping<PositionModifier>("Cards");
    for (int i = 0; i < 3; ++i) Make("Card" + std::to_string(i), modifier->transform(), {float(i), 0, 0});
    // Two slots for three cards. The cards are children of the modifier, which collects them by
    // itself because ManuallyAddedObjects is left unset.
    for (int i = 0; i < 2; ++i) modifier->ParentsTransform.emplace_back(Make("Slot" + std::to_string(i))->transform());
    modifier->ShuffleByChangeParent = true;
    modifier->ShuffleOnStart = true;
    // The capture must exist before the activation, since ShuffleOnStart makes the shuffle, and
    // with it the warning, part of waking.
    engine::Debug::ScopedCapture capture;
    modifier->gameObject()->SetActive(true);  // wakes: remembers the parents, then tries to shuffle

    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("needs a parent for each of its 3 objects but has 2")) << capture.Text();
    // All three cards are checked, because handing out the two slots there are and then stopping
    // would also be wrong. The shortage has to be noticed before the first card moves.
    for (int i = 0; i < 3; ++i) {
        Transform* card = modifier->objectsTransform[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(card->parent(), modifier->transform());
        ExpectAt(card, {float(i), 0, 0});
    }
}

TEST_F(ObjectModifiers, ShufflingParentsGivesEachObjectItsOwnParent) {
    engine::Random::InitState(7);
    auto* modifier = Sleeping<PositionModifier>("Cards");
    std::vector<Transform*> cards;
    for (int i = 0; i < 3; ++i) cards.push_back(Make("Card" + std::to_string(i), modifier->transform())->transform());
    std::vector<Transform*> slots;
    for (int i = 0; i < 3; ++i) {
        // The slots stand at x = 10, 20 and 30, so a card's position tells which slot it is in and
        // a card left at the origin would be noticed.
        slots.push_back(Make("Slot" + std::to_string(i), nullptr, {10.0f * (i + 1), 0, 0})->transform());
        modifier->ParentsTransform.emplace_back(slots.back());
    }
    modifier->ShuffleByChangeParent = true;
    // Puts each card at its new parent's origin. The loop below relies on this when it compares a
    // card's position with its parent's.
    modifier->AutoResetLocalPosition = true;
    modifier->gameObject()->SetActive(true);
    modifier->ShuffleParent();

    std::set<Transform*> parents;
    for (Transform* card : cards) {
        parents.insert(card->parent());
        ExpectAt(card, card->parent()->position());  // at its new parent's origin
    }
    // Three cards collected into a set that equals the three slots means that no slot was used
    // twice and none was left out.
    EXPECT_EQ(parents, std::set<Transform*>(slots.begin(), slots.end()));

    // Undoes the change of parent: the cards return under the modifier, where they were on waking,
    // with a zero local position. The modifier stands at the origin, so that is world (0, 0, 0).
    modifier->RestoreOriginalParentAndResetPos();
    for (Transform* card : cards) {
        EXPECT_EQ(card->parent(), modifier->transform());
        ExpectAt(card, {0, 0, 0});
    }
}

TEST_F(ObjectModifiers, ShufflingPositionsPermutesThemAndOneObjectStaysPut) {
    // One object is the edge case, as there is nothing to swap it with. Four objects stand at x =
    // 0, 3, 6 and 9.
    for (int count : {1, 4}) {
        SCOPED_TRACE(count);
        auto* modifier = Sleeping<PositionModifier>("Row");
        std::set<float> before;
        for (int i = 0; i < count; ++i) {
            Make("Item" + std::to_string(i), modifier->transform(), {float(i) * 3, 1, 0});
            before.insert(float(i) * 3);
        }
        modifier->gameObject()->SetActive(true);
        for (int round = 0; round < 3; ++round) {
            modifier->ShufflePosition();
            std::set<float> after;
            for (const auto& item : modifier->objectsTransform) {
                after.insert(item->position().x);
                EXPECT_FLOAT_EQ(item->position().y, 1.0f);
            }
            // The x values are distinct, so two objects on one spot would make the set smaller,
            // and an object on a new spot would add a foreign value. Equal sets therefore mean a
            // pure permutation. It must still hold after three rounds, each starting from the
            // previous result.
            EXPECT_EQ(after, before);
        }
        // Three shuffles have passed by now, so this goes back to the positions from waking and
        // not to those before the last shuffle.
        modifier->RestoreOriginalPosition();
        for (int i = 0; i < count; ++i)
            ExpectAt(modifier->objectsTransform[static_cast<std::size_t>(i)].Get(), {float(i) * 3, 1, 0});
        GameObject::DestroyImmediate(modifier->gameObject());
    }
}

TEST_F(ObjectModifiers, RestoringPositionAndParentEndsEveryObjectAtTheModifiersOrigin) {
    auto* modifier = Sleeping<PositionModifier>("Row", nullptr, {100, 0, 0});
    // The modifier works on the given list instead of its own children, which allows items that
    // live under another parent.
    modifier->ManuallyAddedObjects = true;
    GameObject* elsewhere = Make("Elsewhere", nullptr, {-50, 0, 0});
    for (int i = 0; i < 2; ++i) {
        GameObject* item = Make("Item" + std::to_string(i), elsewhere->transform(), {float(i) * 5, 2, 0});
        item->transform()->SetEulerAngles({0, 0, 30});
        modifier->objectsTransform.emplace_back(item->transform());
    }
    modifier->gameObject()->SetActive(true);
    modifier->RestoreOriginalPositionAndParent();
    for (const auto& item : modifier->objectsTransform) {
        // The items end under the modifier, not under Elsewhere, where they were on waking. Their
        // local position and turn are cleared as well, so both stand at world (100, 0, 0) and the
        // 30 degrees are gone, along with their different starting places.
        EXPECT_EQ(item->parent(), modifier->transform());
        ExpectAt(item.Get(), {100, 0, 0});
        EXPECT_NEAR(item->eulerAngles().z, 0.0f, 1e-3f);
    }
}

// ---- Scale, nearest object, placement

TEST_F(ObjectModifiers, TheScaleRestoresUndoOneChangeOrAll) {
    auto* scale = Sleeping<ObjectScale>("Balloon");
    // Set before waking, so (1, 2, 1) is the original scale. Its uneven y shows whether a call
    // multiplies the scale or replaces it.
    scale->transform()->SetLocalScale({1, 2, 1});
    scale->gameObject()->SetActive(true);
    scale->SetScaleFactor(2);
    scale->SetScaleFactor(2);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(4, 8, 4));
    // Goes back one change: (1, 2, 1) was doubled to (2, 4, 2) and then to (4, 8, 4), so the
    // result is (2, 4, 2).
    scale->RestorePreviousScale();
    EXPECT_EQ(scale->transform()->localScale(), Vector3(2, 4, 2));
    // Replaces all three axes with the same value and is remembered as a change too, so the
    // restore that follows returns to (2, 4, 2).
    scale->SetScale(3);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(3, 3, 3));
    scale->RestorePreviousScale();
    EXPECT_EQ(scale->transform()->localScale(), Vector3(2, 4, 2));
    scale->RestoreOriginalScale();
    EXPECT_EQ(scale->transform()->localScale(), Vector3(1, 2, 1));
}

TEST_F(ObjectModifiers, TheNearestObjectIsReportedOnlyWhenItChanges) {
    auto* tracker = Make("Bee")->AddComponent<NearestObject>();
    GameObject* left = Make("Left", nullptr, {-2, 0, 0});
    GameObject* right = Make("Right", nullptr, {2, 0, 0});
    // The order of the list decides a tie. Both objects are 2 away from the tracker at the origin,
    // and Left is listed first.
    tracker->targetObjects = {engine::Ref<Transform>(left->transform()), engine::Ref<Transform>(right->transform())};
    Journal reports;
    tracker->OnObjectChange.AddListener([&](Transform* t) { reports.push_back(t->gameObject()->name()); });

    Frames(3);  // the same distance to both: the earlier one, reported once
    EXPECT_EQ(reports, Journal{"Left"});
    // From x = 1 Right is 1 away and Left is 3 away, so the nearest object changes. The three
    // frames after it must still add just one report.
    tracker->transform()->SetPosition({1, 0, 0});
    Frames(3);
    EXPECT_EQ(reports, (Journal{"Left", "Right"}));
    EXPECT_EQ(tracker->GetClosestObj(), right->transform());  // a scene's own call reports nothing new
    EXPECT_EQ(reports, (Journal{"Left", "Right"}));
    // Here the call comes before any frame has run, so the call itself finds the change and raises
    // the report. The frames after it then see an object that is already known.
    tracker->transform()->SetPosition({-1, 0, 0});
    EXPECT_EQ(tracker->GetClosestObj(), left->transform());  // found by the call: the frames do not repeat it
    Frames(2);
    EXPECT_EQ(reports, (Journal{"Left", "Right", "Left"}));
    EXPECT_EQ(tracker->currentNearestObj.Get(), left->transform());
}

TEST_F(ObjectModifiers, ObjectPositionMovesUnderTargetsAndBack) {
    GameObject* home = Make("Home", nullptr, {10, 0, 0});
    GameObject* basket = Make("Basket", nullptr, {0, 10, 0});
    auto* position = Sleeping<ObjectPosition>("Apple", home->transform());
    // Local to Home, so the apple wakes at world (11, 1, 0). That differs from Home's own origin,
    // which matters for the last reset below.
    position->transform()->SetLocalPosition({1, 1, 0});
    position->Target = engine::Ref<Transform>(basket->transform());
    position->gameObject()->SetActive(true);
    EXPECT_EQ(position->originalParent.Get(), home->transform());

    // Without the reset flags the world placement stays.
    GameObject* pear = Make("Pear", nullptr, {3, 3, 0});
    // Moves the object passed in, not the apple: the pear goes under Target. Its world place (3,
    // 3, 0) is kept, which makes its local position (3, -7, 0) under the basket at (0, 10, 0).
    position->SetParent(pear->transform());
    EXPECT_EQ(pear->transform()->parent(), basket->transform());
    ExpectAt(pear->transform(), {3, 3, 0});

    position->ResetLocalPosition = true;
    // This one moves the apple itself, under the transform passed in. With the reset flag set its
    // local position becomes zero, so it lands on the basket.
    position->SetParentManually(basket->transform());
    ExpectAt(position->transform(), {0, 10, 0});
    position->ResetLocalPosition = false;
    position->transform()->SetLocalPosition({2, 0, 0});
    // With the flag off again the parent changes and the world place stays: (2, 10, 0) under
    // Basket is still (2, 10, 0) under Home.
    position->ResetParent();
    EXPECT_EQ(position->transform()->parent(), home->transform());
    ExpectAt(position->transform(), {2, 10, 0});
    // Clears the local position, so the apple ends on Home's origin at (10, 0, 0) and not at the
    // (11, 1, 0) where it woke.
    position->ResetParentWithPosAndRot();
    ExpectAt(position->transform(), {10, 0, 0});

    position->SetPosition(basket->transform());
    ExpectAt(position->transform(), {0, 10, 0});
}

// ---- Showing, hiding, switching

TEST_F(ObjectModifiers, HidingEverythingBelowReachesGrandchildrenButNotTheModifier) {
    auto* modifier = Sleeping<GameObjectModifier>("Group");
    GameObject* child = Make("Child", modifier->transform());
    GameObject* grandchild = Make("Grandchild", child->transform());
    modifier->DisableOnStart = true;
    modifier->gameObject()->SetActive(true);
    EXPECT_TRUE(modifier->gameObject()->activeSelf());
    EXPECT_FALSE(child->activeSelf());
    // activeSelf is the object's own switch, which a switched-off parent does not change. False
    // here means that the grandchild was switched off itself and is not merely hidden along with
    // its parent.
    EXPECT_FALSE(grandchild->activeSelf());
    modifier->EnableAll();  // inactive ones are found too
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(grandchild->activeSelf());

    modifier->ManuallyAddedObjects = true;
    // The list now takes the place of the search below the modifier, so the child stays on
    // although it is the parent of the listed object.
    modifier->objectsTransform = {engine::Ref<Transform>(grandchild->transform())};
    modifier->DisableAll();
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(grandchild->activeSelf());
}

TEST_F(ObjectModifiers, InteractionReachesThePartsBelowOrTheListedOnesWithAPart) {
    GameObject* page = Make("Page");
    auto* modifier = page->AddComponent<InteractableModifier>();
    auto* own = page->AddComponent<RecordingPart>();
    auto* below = Make("Below", page->transform())->AddComponent<RecordingPart>();
    GameObject* hidden = Make("Hidden", page->transform());
    auto* inactive = hidden->AddComponent<RecordingPart>();
    // Switched off before the call, so this part is passed over: its journal stays empty, while
    // the modifier's own object and the active child each get one call.
    hidden->SetActive(false);
    modifier->DisableInteraction();
    EXPECT_EQ(own->calls, std::vector<bool>{false});
    EXPECT_EQ(below->calls, std::vector<bool>{false});
    EXPECT_TRUE(inactive->calls.empty());

    GameObject* plain = Make("Plain");
    auto* listed = Make("Listed")->AddComponent<RecordingPart>();
    modifier->ManuallyAddedObjects = true;
    // One listed object has a part and the other has none. The object without one comes first, so
    // skipping it must not end the pass before Listed is reached.
    modifier->objectsTransform = {engine::Ref<GameObject>(plain), engine::Ref<GameObject>(listed->gameObject())};
    engine::Debug::ScopedCapture capture;
    modifier->EnableInteraction();
    EXPECT_EQ(listed->calls, std::vector<bool>{true});
    // Still just the false from the first call: once the list is in use, the parts below the page
    // are no longer told.
    EXPECT_EQ(below->calls, std::vector<bool>{false});
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();  // the object without a part is skipped silently
}

TEST_F(ObjectModifiers, ColliderSwitchesReachTheOwnObjectOrEverythingActiveBelow) {
    GameObject* page = Make("Page");
    auto* modifier = page->AddComponent<BoxColliderModifier>();
    auto* own = page->AddComponent<engine::BoxCollider2D>();
    auto* round = Make("Round", page->transform())->AddComponent<engine::CircleCollider2D>();
    // Reaches the collider on the modifier's own object and leaves the child's alone. The variants
    // with All in their name take in both.
    modifier->DisableBoxColliders();
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(round->enabled());
    modifier->DisableAllBoxColliders();
    EXPECT_FALSE(round->enabled());  // every shape, not only boxes
    modifier->EnableAllBoxColliders();
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(round->enabled());
}

TEST_F(ObjectModifiers, TintsGoToTheChildrenWithASkeletonTint) {
    auto* modifier = Sleeping<SpineColorModifier>("Friends");
    auto* tinted = Make("Cat", modifier->transform())->AddComponent<SpineColor>();
    Make("Tree", modifier->transform());  // no tint: skipped
    const engine::Color own(0.2f, 0.4f, 0.6f, 1.0f);
    // The tint component gets a colour different from both of the modifier's colours, so the
    // checks can tell which source a call used.
    tinted->newColor = own;
    modifier->newColor = engine::Color(1, 0, 0, 1);
    modifier->originalColor = engine::Color(1, 1, 1, 1);
    modifier->gameObject()->SetActive(true);
    // The tree is listed although it has no tint. Objects without one are passed over when a
    // colour is applied, not when the list is gathered.
    ASSERT_EQ(modifier->objectsTransform.size(), 2u);

    modifier->SetNewColor();  // the object's own tint
    EXPECT_EQ(tinted->newColor, own);
    modifier->UseModifierColor = true;
    modifier->SetNewColor();
    EXPECT_EQ(tinted->newColor, engine::Color(1, 0, 0, 1));
    // Writes the modifier's originalColor into the tint. The result is white, not the (0.2, 0.4,
    // 0.6) the cat began with.
    modifier->RestoreOriginalColor();
    EXPECT_EQ(tinted->newColor, engine::Color(1, 1, 1, 1));
}

TEST_F(ObjectModifiers, AStartTintReachesSkeletonsThatWakeAfterTheModifier) {
    engine::SkeletonData data("Cat");
    data.AddBone(engine::BoneData{0, "root"});
    auto* modifier = Sleeping<SpineColorModifier>("Friends");
    modifier->ChangeColorOnStart = true;
    modifier->UseModifierColor = true;
    modifier->newColor = engine::Color(0.5f, 0.8f, 1.0f, 1.0f);
    // The cat is built under a parent that is switched off, so its skeleton and tint sleep as well
    // and wake through the activation below, together with the modifier that is to colour them.
    GameObject* cat = Make("Cat", modifier->transform());
    auto* rig = cat->AddComponent<engine::SkeletonAnimation>();
    rig->SetSkeletonData(&data);
    cat->AddComponent<SpineColor>();
    modifier->gameObject()->SetActive(true);
    Frames(1);
    // Read from the skeleton itself rather than from the tint's newColor field, so the colour must
    // have gone the whole way from the modifier through the tint to the rig.
    EXPECT_EQ(rig->skeleton().color(), engine::Color(0.5f, 0.8f, 1.0f, 1.0f));
    // The rig was given a pointer to data, which is a local of this test. The objects are
    // destroyed here, before data goes out of scope.
    GameObject::DestroyImmediate(modifier->gameObject());
}

// ---- Before and after states

TEST_F(ObjectModifiers, StatesOfAnObjectChangeInOrderAndAFailureEndsThePass) {
    Journal journal;
    GameObject* part = Make("Part");
    // Three states of one type on one object, so the journal shows whether they run in the order
    // they were added.
    for (const char* label : {"first", "second", "third"}) {
        auto* state = part->AddComponent<RecordingState>();
        state->journal = &journal;
        state->label = label;
    }
    auto* states = Make("States")->AddComponent<PuzzleComponentState>();
    states->Action_After(part->transform());
    EXPECT_EQ(journal, (Journal{"first after", "second after", "third after"}));

    // The middle state is made to fail, so there is one state before the failure and one after it
    // to look at.
    part->GetComponents<RecordingState>()[1]->throws = true;
    journal.clear();
    engine::Debug::ScopedCapture capture;
    states->Action_Before(part->transform());
    // The first state has run and stays changed, and the third is not reached. The exception does
    // not come out of Action_Before but ends up as one logged error.
    EXPECT_EQ(journal, Journal{"first before"});
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("second broke")) << capture.Text();
}

TEST_F(ObjectModifiers, AWiredStateRaisesItsEventsAndOutlivesAThrowingListener) {
    auto* state = Make("Door")->AddComponent<ObjectPuzzleComponentState>();
    Journal journal;
    // The throwing listener is added first. The second one must still run, unlike the pass over
    // several states above, which ends at the first failure.
    state->BeforeEvent.AddListener([] { throw std::runtime_error("listener broke"); });
    state->BeforeEvent.AddListener([&] { journal.push_back("before"); });
    state->AfterEvent.AddListener([&] { journal.push_back("after"); });
    engine::Debug::ScopedCapture capture;
    // Before is called through the interface and After through Action_After, so both ways in are
    // shown to raise the wired events.
    PuzzleComponentStateType* type = state;
    type->Before();
    state->Action_After();
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
}

TEST_F(ObjectModifiers, ACachedStateListKeepsWhatWasThereWhenItWoke) {
    for (bool cache : {true, false}) {
        SCOPED_TRACE(cache);
        Journal journal;
        auto* modifier = Sleeping<ComponentStateModifier>("Board");
        // Set before waking, because with the cache on the list of states is taken at that moment.
        modifier->EnableCache = cache;
        auto* early = Make("Early", modifier->transform())->AddComponent<RecordingState>();
        early->journal = &journal;
        early->label = "early";
        modifier->gameObject()->SetActive(true);
        // Added after the modifier woke. With the cache on this state is missed. With it off the
        // states are looked up at the time of the call, so it is found.
        auto* late = Make("Late", modifier->transform())->AddComponent<RecordingState>();
        late->journal = &journal;
        late->label = "late";
        modifier->ApplyAll_ActionAfter();
        EXPECT_EQ(journal, cache ? Journal{"early after"} : (Journal{"early after", "late after"}));
        GameObject::DestroyImmediate(modifier->gameObject());
    }
}

// ---- Scene wiring

TEST_F(ObjectModifiers, EveryOperationIsReachableByTheNameScenesUse) {
    GameObject* object = Make("Everything");
    GameObject* other = Make("Other");
    struct Call {
        engine::Object* target;
        const char* method;
        engine::CallArgument argument;
    };
    // The order of the rows matters. Elements of a braced list are evaluated from first to last,
    // so a row that uses GetComponent can count on the AddComponent of an earlier row. The calls
    // run in the same order, so RecordPositionIntoTargetPosition has added a place before
    // SetRandomPositionNotSame draws.
    const std::vector<Call> calls = {
        {object->AddComponent<InteractableModifier>(), "EnableInteraction", {}},
        {object->GetComponent<InteractableModifier>(), "DisableInteraction", {}},
        {object->AddComponent<BoxColliderModifier>(), "EnableBoxColliders", {}},
        {object->GetComponent<BoxColliderModifier>(), "DisableAllBoxColliders", {}},
        {object->AddComponent<GameObjectModifier>(), "EnableAll", {}},
        {object->AddComponent<ObjectPosition>(), "SetParent", other->transform()},
        {object->GetComponent<ObjectPosition>(), "ResetParentWithPosAndRot", {}},
        {object->AddComponent<ObjectScale>(), "SetScaleFactor", 2.0f},
        {object->GetComponent<ObjectScale>(), "RestoreOriginalScale", {}},
        {object->AddComponent<NearestObject>(), "GetClosestObj", {}},
        {object->AddComponent<SpineColorModifier>(), "RestoreOriginalColor", {}},
        {object->AddComponent<ObjectPuzzleComponentState>(), "Action_Before", {}},
        {object->AddComponent<PuzzleComponentState>(), "Action_After", other->transform()},
        {object->AddComponent<ComponentStateModifier>(), "ApplyAll_ActionBefore", {}},
        {object->AddComponent<ObjectRandomPosition>(), "MoveToObjectOriginalPosition", other->transform()},
        {object->GetComponent<ObjectRandomPosition>(), "RecordPositionIntoTargetPosition", {}},
        {object->GetComponent<ObjectRandomPosition>(), "SetRandomPositionNotSame", {}},
        {object->AddComponent<PositionModifier>(), "ShufflePosition", {}},
        {object->GetComponent<PositionModifier>(), "RestoreOriginalPositionAndParent", {}},
    };
    for (const Call& call : calls) {
        // The status tells whether the call by name went through with that kind of argument: none,
        // a transform or a float. What each operation does is checked in the tests above.
        const engine::Status status = engine::MethodRegistry::Call(call.target, call.method, call.argument);
        EXPECT_TRUE(status.ok()) << call.method << ": " << status.error();
    }
}

TEST_F(ObjectModifiers, AShuffledRowAndARandomPlaceComeWiredFromASceneDocument) {
    using nlohmann::json;
    auto object = [](int id, const std::string& name, json position, json components, json children = json::array()) {
        // Every object gets its Transform as the first entry, ahead of the components the caller
        // lists.
        components.insert(components.begin(), json{{"type", "Transform"}, {"localPosition", std::move(position)}});
        return json{{"id", id}, {"name", name}, {"active", true}, {"components", components}, {"children", children}};
    };
    json cards = json::array();
    for (int i = 0; i < 3; ++i)
        cards.push_back(object(2 + i, "Card" + std::to_string(i), {3 * i, 0, 0}, json::array()));
    // A wired call as a scene stores it: the target is given by object id, the method by name and
    // the argument with its kind. Each OnPositionChange doubles the scale of object 13, the
    // balloon.
    const json grow = {{"target", "#13"}, {"method", "SetScaleFactor"}, {"arg", {{"kind", "float"}, {"value", 2.0}}}};
    // The mover refers to objects 11, 12 and 13, which come later in the list, so loading must
    // resolve references to objects it has not met yet.
    const json objects = json::array({
        object(1, "Row", {0, 0, 0}, json::array({{{"type", "PositionModifier"}, {"ShuffleOnStart", true}}}), cards),
        object(10, "Mover", {0, 5, 0},
               json::array({{{"type", "ObjectRandomPosition"},
                             {"TargetPosition", {"#11", "#12"}},
                             {"OnPositionChange", {{"calls", json::array({grow})}}}}})),
        object(11, "Left", {-4, 5, 0}, json::array()),
        object(12, "Right", {4, 5, 0}, json::array()),
        object(13, "Balloon", {0, 0, 0}, json::array({{{"type", "ObjectScale"}}})),
    });
    const engine::Scene scene = engine::SceneManager::CreateScene("Page");
    // Opened before loading, so errors from resolving references and from waking count in the last
    // check too.
    engine::Debug::ScopedCapture capture;
    auto loaded =
        engine::SceneDocument::LoadIntoScene(json{{"scene", "Page"}, {"objects", objects}}, scene, "page.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Frames(1);

    auto* row = GameObject::Find("Row")->GetComponent<PositionModifier>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->objectsTransform.size(), 3u);
    std::set<float> xs;
    for (const auto& card : row->objectsTransform) xs.insert(card->position().x);
    EXPECT_EQ(xs, (std::set<float>{0, 3, 6}));  // shuffled when it woke, the same places

    auto* mover = GameObject::Find("Mover")->GetComponent<ObjectRandomPosition>();
    ASSERT_NE(mover, nullptr);
    mover->SetRandomPositionNotSame();
    mover->SetRandomPositionNotSame();
    EXPECT_TRUE(mover->randomNotSamePosition.empty());  // both places used: the bag is spent
    // Each of the two draws raised the wired call once, so the scale went from 1 to 2 to 4.
    EXPECT_EQ(GameObject::Find("Balloon")->transform()->localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
}

}  // namespace
