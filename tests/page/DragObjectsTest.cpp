// Draggable objects judged by the puzzles of the zone they enter, and drop items reporting drops and removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/DraggableObject.h"
#include "page/DroppableObject.h"
#include "page/PuzzleDropAndPickup.h"
#include "page/TriggerZoneImplement.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;

// A puzzle with a fixed verdict that writes every report.
class VerdictPuzzle : public PuzzleBase {
public:
    // Handed back unchanged for every part; an empty value stands for no verdict.
    std::optional<bool> verdict = true;
    // Must be set before the first CheckState, which writes through it without a null check; the
    // fixture's Puzzle() sets it before waking the puzzle.
    std::vector<std::string>* journal = nullptr;
    std::optional<bool> CheckState(engine::Transform* obj) override {
        journal->push_back(gameObject()->name() + " judges " + obj->gameObject()->name());
        return verdict;
    }
    void AddListenerPuzzleProgression(PuzzleComponent*) override {}
    float GetPuzzleProgress() override { return 1.0f; }
    // Ties a part to this puzzle, so that the part's zone entries are put to it. The tests call it
    // once the puzzle is awake.
    void Register(engine::Transform* part) { RegisterParts({engine::Ref<engine::Transform>(part)}); }
};

class DragObjects : public pagetest::DragFixture {
protected:
    TriggerZoneImplement* Zone(const std::string& name) {
        return GameObject::Create(name)->AddComponent<TriggerZoneImplement>();
    }
    // The puzzle is created asleep and woken last, so its start-up already sees the verdict, the
    // journal and the zones. An empty zone list is a case of its own: such a puzzle judges entries
    // into zones that no puzzle serves.
    VerdictPuzzle* Puzzle(const std::string& name, std::optional<bool> verdict,
                          const std::vector<TriggerZoneBase*>& zones) {
        auto* puzzle = Asleep<VerdictPuzzle>(name);
        puzzle->verdict = verdict;
        puzzle->journal = &journal;
        puzzle->InitReset = false;
        for (auto* zone : zones) puzzle->triggerZones.emplace_back(zone);
        Wake(puzzle);
        return puzzle;
    }
};

// The puzzles answer true and then false. The part ends with false, so a later answer replaces an
// earlier one and they are not combined. EnterTarget comes once, after both have been asked.
TEST_F(DragObjects, TwoPuzzlesOnOneZoneAreAskedInOrderAndTheSecondVerdictWins) {
    auto* part = AddPart<DraggableObject>("Apple", {-3, 0, 0});
    TriggerZoneImplement* zone = Zone("Basket");
    VerdictPuzzle* first = Puzzle("First", true, {zone});
    VerdictPuzzle* second = Puzzle("Second", false, {zone});
    first->Register(part->transform());
    second->Register(part->transform());
    Log(part->EnterTarget, "EnterTarget");
    Press(part, {-3, 0, 0});
    // The entry is reported by a direct call without physics, so the positions of part and zone
    // play no role.
    part->TriggerEnter(zone->transform(), zone);
    EXPECT_EQ(part->state, false);
    EXPECT_TRUE(part->isEnteredTarget);
    EXPECT_EQ(Journal(), "First judges Apple, Second judges Apple, EnterTarget");
}

TEST_F(DragObjects, AZoneServingNoPuzzleGivesFalseAndTheReleaseRaisesObjectInactive) {
    auto* part = AddPart<DraggableObject>("Apple", {-3, 0, 0});
    TriggerZoneImplement* served = Zone("Served");
    TriggerZoneImplement* empty = Zone("Empty");
    VerdictPuzzle* puzzle = Puzzle("Puzzle", true, {served});
    puzzle->Register(part->transform());
    Log(part->ObjectInactive, "ObjectInactive");
    puzzle->OnInactivePuzzleComponent.AddListener(
        [this](engine::Transform* t) { journal.push_back("inactive " + Name(t)); });
    Press(part, {-3, 0, 0});
    BeginDrag(part, {-3, 0, 0});
    // The puzzle would say true, but it serves only the other zone. It is not asked, as the
    // missing "judges" entry shows, and the part gets false by default.
    part->TriggerEnter(empty->transform(), empty);
    EXPECT_EQ(part->state, false);
    Release(part, {0, 0, 0});
    // The order matters too: the puzzle's event comes before the part's own ObjectInactive.
    EXPECT_EQ(Journal(), "inactive Apple, ObjectInactive") << "the false verdict is cleared at the release";
}

TEST_F(DragObjects, APuzzleWithoutZonesJudgesEntriesIntoZonesThatServeNoPuzzle) {
    auto* part = AddPart<DraggableObject>("Apple", {-3, 0, 0});
    TriggerZoneImplement* zone = Zone("Anywhere");
    // No zones given, so the entry into "Anywhere" reaches this puzzle, where one bound to another
    // zone would be passed over.
    VerdictPuzzle* puzzle = Puzzle("Puzzle", true, {});
    puzzle->Register(part->transform());
    Log(part->ObjectInactive, "ObjectInactive");
    Press(part, {-3, 0, 0});
    part->TriggerEnter(zone->transform(), zone);
    EXPECT_EQ(part->state, true);
    Release(part, {0, 0, 0});
    EXPECT_EQ(part->state, true) << "a true verdict survives the release";
    EXPECT_EQ(Journal(), "Puzzle judges Apple") << "no ObjectInactive while a verdict remains";
    // The release does not clear a true verdict, so a solved part stays solved until its puzzle is
    // restarted.
    puzzle->RestartForce();
    EXPECT_EQ(part->state, std::nullopt) << "the puzzle's reset clears it";
}

TEST_F(DragObjects, APressWithoutADragRaisesNothingOnThePuzzleAtRest) {
    auto* part = AddPart<DraggableObject>("Apple", {-3, 0, 0});
    VerdictPuzzle* puzzle = Puzzle("Puzzle", true, {});
    puzzle->Register(part->transform());
    puzzle->OnActivePuzzleComponent.AddListener(
        [this](engine::Transform* t) { journal.push_back("active " + Name(t)); });
    puzzle->OnInactivePuzzleComponent.AddListener(
        [this](engine::Transform* t) { journal.push_back("inactive " + Name(t)); });
    // No BeginDrag is sent between press and release. The press alone makes the part active for
    // the puzzle, but without a drag the release reports no matching inactive event.
    Press(part, {-3, 0, 0});
    Release(part, {-3, 0, 0});
    EXPECT_EQ(Journal(), "active Apple");
}

// Entries and exits cancel in pairs. One "e" is a drop and one "x" a removal, while "ex" leaves
// the item where it began and reports nothing. The report waits for the drag end, so brushing
// through a zone stays silent.
TEST_F(DragObjects, ADropItemReportsOnlyAnOddCountOfZoneEventsAtTheDragEnd) {
    struct Case {
        const char* name;
        std::string events;  // e = zone entry, x = exit
        std::string journal;
    };
    const std::vector<Case> cases = {
        {"in", "e", "drop Toy"},
        {"in and out again", "ex", ""},
        {"out of the zone it started in", "x", "remove Toy"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* part = AddPart<DroppableObject>("Toy", {-3, 0, 0});
        part->KeepPosition = true;
        auto* puzzle = Asleep<PuzzleDropAndPickup>("Box");
        // Added while the puzzle is asleep, so the item is already listed when the start-up runs.
        puzzle->PuzzleComponents.emplace_back(part->transform());
        puzzle->OnDrop.AddListener([this](engine::Transform* t) { journal.push_back("drop " + Name(t)); });
        puzzle->OnRemove.AddListener([this](engine::Transform* t) { journal.push_back("remove " + Name(t)); });
        Wake(puzzle);
        // Counted anew for each case. The listener holds a reference to this local, which is sound
        // because the part is destroyed before the loop body ends.
        int inactive = 0;
        part->ObjectInactive.AddListener([&inactive] { ++inactive; });
        TriggerZoneImplement* zone = Zone("Zone");
        Press(part, {-3, 0, 0});
        BeginDrag(part, {-3, 0, 0});
        for (char e : c.events) {
            if (e == 'e') part->TriggerEnter(zone->transform(), zone);
            if (e == 'x') part->TriggerExit();
        }
        Release(part, {0, 0, 0});
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(inactive, 1) << "every restore raises ObjectInactive, KeepPosition or not";
        // A drop item is only reported, not judged, so it ends without a verdict in all four
        // cases.
        EXPECT_EQ(part->state, std::nullopt);
        // Destroyed at once, so that the next case's "Toy" and "Box" don't share the scene with
        // the old pair.
        engine::Object::DestroyImmediate(part->gameObject());
        engine::Object::DestroyImmediate(puzzle->gameObject());
    }
}

}  // namespace
