// Interaction gates of page parts: colliders that follow the story's interactive and narrated subscenes,
// and an object that hides at the first touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/AutoInteractionEnabler.h"
#include "page/DisableOnTouch.h"
#include "page/RegisterPageComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "tests/story/StoryFixture.h"

namespace {

using engine::GameObject;

// Page components are registered after the story fixture is up, and each test then builds its own
// scene from a StoryStepMaster, a page object and the component under test. The journal is passed
// to AddMaster, which also puts a listener of its own on the master's subscene events, so listener
// counts start at one.
class InteractionGating : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        RegisterPageComponents();
    }
    std::vector<std::string> journal;
};

struct GateCase {
    const char* name;
    bool interactive;
    bool narrated;
    bool collidersBefore;
    bool collidersAfter;
};

// Runs each row on a fresh master whose second subscene carries the flags. The two "neither" rows
// start from opposite states and must keep them, which shows that an unflagged subscene leaves the
// colliders alone.
TEST_F(InteractionGating, CollidersFollowTheSubsceneEnteredBelowTheMaster) {
    const std::vector<GateCase> cases = {
        {"interactive", true, false, false, true}, {"narrated", false, true, true, false},
        {"both", true, true, true, false},  // interactive first, then narrated: off
        {"neither, on", false, false, true, true}, {"neither, off", false, false, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoryStepMaster* master = AddMaster("Scene", 1, 2, journal);
        master->Subscene = {SubsceneData(1), SubsceneData(2)};
        master->Subscene[1].IsInteractive = c.interactive;
        master->Subscene[1].IsNarration = c.narrated;
        GameObject* page = GameObject::Create("Page");
        // The page has to hang below the master before the first frame, since that is when the
        // enabler looks for it.
        page->transform()->SetParent(master->transform(), false);
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(page->transform(), false);
        page->AddComponent<AutoInteractionEnabler>();
        auto* own = page->AddComponent<engine::BoxCollider2D>();
        auto* below = part->AddComponent<engine::CircleCollider2D>();
        Frames(1);  // the enabler's first frame finds the master
        // Set after that frame, so the row's starting state is what the step change meets,
        // whatever the enabler's start did to the colliders.
        own->SetEnabled(c.collidersBefore);
        below->SetEnabled(c.collidersBefore);

        // Step 2 is the entry at index 1, the flagged one. Both the page's own collider and the
        // child's must react.
        engine::StepSequencer::stepChanged.Invoke(1, 2);
        EXPECT_EQ(own->enabled(), c.collidersAfter);
        EXPECT_EQ(below->enabled(), c.collidersAfter);
        // Page and part are children and go with the master, so the next row's step change meets
        // one master only.
        GameObject::DestroyImmediate(master->gameObject());
    }
}

TEST_F(InteractionGating, AGoneEnablerStopsListeningAndOneWithoutAMasterSaysSo) {
    StoryStepMaster* master = AddMaster("Scene", 1, 2, journal);
    GameObject* page = GameObject::Create("Page");
    page->transform()->SetParent(master->transform(), false);
    page->AddComponent<AutoInteractionEnabler>();
    Frames(1);
    EXPECT_EQ(master->OnInteractiveSubscene.Count(), 2u);  // the fixture's journal and the enabler
    // Immediate destruction lets the counts be read without running a frame.
    GameObject::DestroyImmediate(page);
    EXPECT_EQ(master->OnInteractiveSubscene.Count(), 1u);
    EXPECT_EQ(master->OnNarrationSubscene.Count(), 1u);
    engine::StepSequencer::stepChanged.Invoke(1, 2);  // nothing left to reach

    engine::Debug::ScopedCapture capture;
    // This object has no parent, so the search finds nothing and must warn exactly once.
    GameObject::Create("Loose")->AddComponent<AutoInteractionEnabler>();
    Frames(1);
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("no StoryStepMaster")) << capture.Text();
}

TEST_F(InteractionGating, ATouchHidesTheObjectForGood) {
    GameObject* bubble = GameObject::Create("Bubble");
    bubble->AddComponent<engine::CircleCollider2D>();
    bubble->AddComponent<DisableOnTouch>();
    engine::PointerEventData data;
    // Execute reports true because a handler took the event. The object is already inactive when
    // the call returns, with no frame in between.
    EXPECT_TRUE(engine::ExecuteEvents::Execute(bubble, data, &engine::IPointerDownHandler::OnPointerDown));
    EXPECT_FALSE(bubble->activeSelf());
    Frames(5);
    EXPECT_FALSE(bubble->activeSelf());
    // An inactive object receives no more touches, so nothing brings it back.
    engine::ExecuteEvents::Execute(bubble, data, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
