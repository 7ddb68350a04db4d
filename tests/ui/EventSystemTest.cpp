// EventSystem and StandaloneInputModule: which object gets which pointer event, in what order, and that
// dispatch survives handlers that destroy things.
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

// Records drags with the pointer position of each event.
class DragRecorder : public ScriptBehaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerClickHandler,
                     public IPointerUpHandler {
public:
    // Must be set before the first event arrives, since the handlers write through it directly.
    std::vector<std::string>* log = nullptr;
    // Takes the begin, every drag step and the end, while deltas takes the drag steps alone. A
    // finished drag with three steps thus gives five positions and three deltas.
    std::vector<Vector2> positions;
    std::vector<Vector2> deltas;
    void OnInitializePotentialDrag(PointerEventData&) override { log->push_back(name() + ":InitDrag"); }
    void OnBeginDrag(PointerEventData& e) override {
        log->push_back(name() + ":BeginDrag");
        positions.push_back(e.position);
    }
    void OnDrag(PointerEventData& e) override {
        log->push_back(name() + ":Drag");
        positions.push_back(e.position);
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData& e) override {
        log->push_back(name() + ":EndDrag");
        positions.push_back(e.position);
    }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":Click"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":Up"); }
};

class DropRecorder : public ScriptBehaviour, public IDropHandler {
public:
    std::vector<std::string>* log = nullptr;
    // A Ref, so the test can compare the object the event carried with the drag's source.
    Ref<GameObject> dropped;
    void OnDrop(PointerEventData& e) override {
        log->push_back(name() + ":Drop");
        dropped = e.pointerDrag;
    }
};

class ScrollRecorder : public ScriptBehaviour, public IScrollHandler {
public:
    // Summed over all scroll events, so a delta delivered twice would show up as a doubled total.
    Vector2 total;
    void OnScroll(PointerEventData& e) override { total += e.scrollDelta; }
};

// Destroys its own object when the configured event arrives.
class SelfDestroyer : public ScriptBehaviour,
                      public IPointerDownHandler,
                      public IPointerClickHandler,
                      public IPointerExitHandler {
public:
    enum class When { Down, Click, Exit } when = When::Click;
    bool immediate = true;
    int calls = 0;
    void OnPointerDown(PointerEventData&) override { Maybe(When::Down); }
    void OnPointerClick(PointerEventData&) override { Maybe(When::Click); }
    void OnPointerExit(PointerEventData&) override { Maybe(When::Exit); }

private:
    // The count is raised first and the destroy call comes last: DestroyImmediate deletes this
    // component while its own method is still running, so no member may be touched afterwards.
    void Maybe(When event) {
        ++calls;
        if (event != when) return;
        if (immediate)
            Object::DestroyImmediate(gameObject());
        else
            Object::Destroy(gameObject());
    }
};

class EventSystemTest : public ControlsFixture {};

TEST_F(EventSystemTest, ClickGoesToTheTopMostTargetAndPassesThroughNonBlockingGroups) {
    MakeTarget(canvas_->transform(), "Back", {100, 100}, {200, 200});
    // Front is the later sibling and so lies on top. It covers 150..350 and Back covers 100..300
    // on both axes, so {200, 200} is inside both.
    EventRecorder* front = MakeTarget(canvas_->transform(), "Front", {150, 150}, {200, 200});
    Frame();

    Click({200, 200});
    // Enter comes first because the press also brings the pointer there, and Up comes before
    // Click.
    EXPECT_EQ(TakeLog(), (Strings{"Front:Enter", "Front:Down", "Front:Up", "Front:Click"}));

    // A group that does not block raycasts lets the click through to what lies under it.
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // Front stays active and visible; it just stops being hit. The hover therefore moves from
    // Front to Back in the same frame as the next press.
    group->SetBlocksRaycasts(false);
    Click({210, 210});
    EXPECT_EQ(TakeLog(), (Strings{"Front:Exit", "Back:Enter", "Back:Down", "Back:Up", "Back:Click"}));

    // Outside both: nothing but the exit.
    Click({700, 500});
    EXPECT_EQ(TakeLog(), (Strings{"Back:Exit"}));
}

TEST_F(EventSystemTest, PressGoesUpTheHierarchyToTheFirstHandler) {
    EventRecorder* parent = MakeTarget(canvas_->transform(), "Parent", {100, 100}, {300, 300});
    // Covers 150..250 on both axes, so the press at {200, 200} hits the label and has to climb to
    // the parent.
    MakeImage(parent->transform(), "Label", {50, 50}, {100, 100}, Color::White());  // no handlers of its own
    Frame();

    Down({200, 200});
    Up({200, 200});
    EXPECT_EQ(TakeLog(), (Strings{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click"}));
    // The lookup makes the same climb, starting at the label and ending at the first object that
    // handles clicks.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(GameObject::Find("Canvas/Parent/Label")),
              parent->gameObject());
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNotAClick) {
    MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    MakeTarget(canvas_->transform(), "B", {400, 100}, {100, 100});
    Frame();
    Input::FeedPointerDown(Input::kMousePointerId, {150, 150});
    Frame();
    // The release is 300 pixels away with no move fed in between. A still gets the Up because it
    // was the object pressed, then the hover passes to B. B gets no Click, as it never received
    // the press.
    Input::FeedPointerUp(Input::kMousePointerId, {450, 150});
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"A:Enter", "A:Down", "A:Up", "A:Exit", "B:Enter"}));
}

TEST_F(EventSystemTest, FingersEnterOnPressAndExitOnRelease) {
    MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    MakeTarget(canvas_->transform(), "B", {400, 100}, {100, 100});
    Frame();
    // Id 0 is a finger, not the mouse. A lifted finger no longer points at anything, so the
    // release over B brings no B:Enter, unlike the mouse in the test before.
    Down({150, 150}, 0);
    Up({450, 150}, 0);
    EXPECT_EQ(TakeLog(), (Strings{"A:Enter", "A:Down", "A:Up", "A:Exit"}));

    // Two fingers at once click two things independently.
    Input::FeedPointerDown(0, {150, 150});
    Input::FeedPointerDown(1, {450, 150});
    Frame();
    Input::FeedPointerUp(1, {450, 150});
    Input::FeedPointerUp(0, {150, 150});
    Frame();
    const Strings log = TakeLog();
    // Searched for by name, so the test does not depend on the order in which the two fingers are
    // handled.
    EXPECT_NE(std::find(log.begin(), log.end(), "A:Click"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "B:Click"), log.end());
}

TEST_F(EventSystemTest, EnterAndExitFollowTheMouseThroughTheHierarchy) {
    EventRecorder* panel = MakeTarget(canvas_->transform(), "Panel", {100, 100}, {300, 300});
    // Covers 150..250 on both axes inside the panel's 100..400, so {120, 120} is over the panel
    // alone and {200, 200} over both.
    MakeTarget(panel->transform(), "Child", {50, 50}, {100, 100});
    MakeTarget(canvas_->transform(), "Other", {500, 100}, {100, 100});
    Frame();

    Move({120, 120});
    EXPECT_EQ(TakeLog(), (Strings{"Panel:Enter"}));
    Move({200, 200});  // into the child: the panel is still hovered
    EXPECT_EQ(TakeLog(), (Strings{"Child:Enter"}));
    Move({120, 120});
    EXPECT_EQ(TakeLog(), (Strings{"Child:Exit"}));
    Move({200, 200});
    // Throws away the second Child:Enter, so the next check sees just the jump.
    TakeLog();
    Move({550, 150});  // straight from the child to another tree
    // Exits run from the innermost object outwards, and the new object is entered after the last
    // exit.
    EXPECT_EQ(TakeLog(), (Strings{"Child:Exit", "Panel:Exit", "Other:Enter"}));
    Move({700, 500});
    EXPECT_EQ(TakeLog(), (Strings{"Other:Exit"}));
    // Moving from one empty spot to another has nothing to leave or enter.
    Move({710, 510});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventSystemTest, DragStartsAfterTheThresholdAndEndsWithDropOnWhatIsUnder) {
    Image* source = MakeImage(canvas_->transform(), "Item", {100, 100}, {100, 100}, Color::White());
    auto* drag = source->gameObject()->AddComponent<DragRecorder>();
    drag->log = &log_;
    Image* slot = MakeImage(canvas_->transform(), "Slot", {400, 100}, {100, 100}, Color::White());
    auto* drop = slot->gameObject()->AddComponent<DropRecorder>();
    drop->log = &log_;
    Frame();
    // The distances below are chosen for a threshold of 10, so a different default must stop the
    // test here.
    ASSERT_EQ(eventSystem_->pixelDragThreshold(), 10);

    Down({150, 150});
    // 5 right and 2 up is about 5.4 pixels from the press, less than 10.
    Move({155, 152});  // within the threshold: no drag yet
    EXPECT_EQ(TakeLog(), (Strings{"Item:InitDrag"}));
    // 20 pixels from the press, so the drag begins. This one move causes both BeginDrag and the
    // first Drag, which is why {170, 150} appears twice in the positions.
    Move({170, 150});
    Move({300, 150});
    Up({450, 150});
    // The release moved too: that last stretch is dragged before the drop; the drop comes before the end.
    EXPECT_EQ(TakeLog(), (Strings{"Item:BeginDrag", "Item:Drag", "Item:Drag", "Item:Drag", "Item:Up", "Slot:Drop",
                                  "Item:EndDrag"}));
    EXPECT_EQ(drag->positions, (std::vector<Vector2>{{170, 150}, {170, 150}, {300, 150}, {450, 150}, {450, 150}}));
    // Deltas count from the pointer's previous position, not from the press: the first is 170 -
    // 155 = 15 and 150 - 152 = -2, so the movement made below the threshold is not included.
    EXPECT_EQ(drag->deltas, (std::vector<Vector2>{{15, -2}, {130, 0}, {150, 0}}));
    EXPECT_EQ(drop->dropped.Get(), source->gameObject());

    // With no threshold the first movement starts the drag; released over nothing there is no drop.
    eventSystem_->SetPixelDragThreshold(0);
    Down({150, 150});
    Move({151, 150});
    // The jump made by the release is dragged as well, which accounts for the second Drag in the
    // log.
    Up({700, 500});
    EXPECT_EQ(TakeLog(),
              (Strings{"Item:InitDrag", "Item:BeginDrag", "Item:Drag", "Item:Drag", "Item:Up", "Item:EndDrag"}));
}

TEST_F(EventSystemTest, CanceledPointersNeitherClickNorDrop) {
    Image* source = MakeImage(canvas_->transform(), "Item", {100, 100}, {100, 100}, Color::White());
    auto* drag = source->gameObject()->AddComponent<DragRecorder>();
    drag->log = &log_;
    Image* slot = MakeImage(canvas_->transform(), "Slot", {400, 100}, {100, 100}, Color::White());
    slot->gameObject()->AddComponent<DropRecorder>()->log = &log_;
    Frame();

    Down({150, 150});
    Input::FeedPointerCancel(Input::kMousePointerId);
    Frame();
    // The pressed object still gets its Up, so it can leave its pressed state, but no Click
    // follows even though the pointer never left it.
    EXPECT_EQ(TakeLog(), (Strings{"Item:InitDrag", "Item:Up"}));

    // Four moves of 75 pixels, the first already past the threshold. Without the release, the
    // pointer stays down over the slot with the drag running.
    Drag({150, 150}, {450, 150}, 4, Input::kMousePointerId, false);
    TakeLog();
    Input::FeedPointerCancel(Input::kMousePointerId);
    Frame();
    // EndDrag still arrives so that the source can clean up, while the slot under the pointer gets
    // no Drop.
    EXPECT_EQ(TakeLog(), (Strings{"Item:Up", "Item:EndDrag"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheFirstScrollHandlerUpTheTree) {
    Image* panel = MakeImage(canvas_->transform(), "Panel", {100, 100}, {300, 300}, Color::White());
    auto* scroll = panel->gameObject()->AddComponent<ScrollRecorder>();
    // Covers x 110..210 and y 110..160, so the pointer at {120, 120} is over the row, which has no
    // scroll handler of its own.
    MakeImage(panel->transform(), "Row", {10, 10}, {100, 50}, Color::White());
    Frame();
    Input::FeedPointerMove(Input::kMousePointerId, {120, 120});
    // Fed in the same frame as the move, so the scroll has to go to what lies under the new
    // position.
    Input::FeedScroll({0, -2});
    Frame();
    EXPECT_EQ(scroll->total, Vector2(0, -2));
}

TEST_F(EventSystemTest, HandlersDestroyingTheirObjectDuringDispatchAreSafe) {
    struct Case {
        SelfDestroyer::When when;
        bool immediate;
    };
    for (const Case& c : {Case{SelfDestroyer::When::Down, true}, Case{SelfDestroyer::When::Click, true},
                          Case{SelfDestroyer::When::Exit, true}, Case{SelfDestroyer::When::Down, false},
                          Case{SelfDestroyer::When::Click, false}}) {
        // Names the failing case in the output: the tens digit is the event and the last digit the
        // immediate flag, so an immediate destroy on Click reads 11.
        SCOPED_TRACE(static_cast<int>(c.when) * 10 + c.immediate);
        // The victim sits on a parent that records, and on top of a sibling that records.
        EventRecorder* parent = MakeTarget(canvas_->transform(), "Parent", {100, 100}, {200, 200});
        // Made after the parent, so it would lie on top; moving it to first sibling puts it
        // underneath.
        MakeTarget(canvas_->transform(), "Below", {100, 100}, {200, 200})->transform()->SetAsFirstSibling();
        Image* image = MakeImage(parent->transform(), "Victim", {50, 50}, {100, 100}, Color::White());
        auto* victim = image->gameObject()->AddComponent<SelfDestroyer>();
        victim->when = c.when;
        victim->immediate = c.immediate;
        // Tells whether the object still exists. The raw image and victim pointers must not be
        // used once the click has been fed.
        Ref<GameObject> victimObject(image->gameObject());
        Frame();

        // In the Down cases the object is destroyed in answer to the press, so the release that
        // follows has to cope with a pressed object that has gone or is going.
        Click({200, 200});
        Move({700, 500});  // leave, for the exit case
        // Extra frames give the deferred Destroy time to take effect before the check.
        Frame(2);
        EXPECT_FALSE(victimObject) << "the handler's object is gone";
        // Afterwards the system still dispatches: the parent now takes the click.
        TakeLog();
        // Inside the parent but outside the 150..250 square where the victim was.
        Click({120, 120});
        EXPECT_EQ(TakeLog(), (Strings{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click"}));
        // The next round builds objects with the same names, so both are removed here to keep the
        // lookup by path and the raycast from finding old ones.
        Object::DestroyImmediate(parent->gameObject());
        Object::DestroyImmediate(GameObject::Find("Canvas/Below"));
        // Takes the pointer off the area, so the next round starts with nothing hovered and an
        // empty log.
        Move({700, 500});
        TakeLog();
    }
}

TEST_F(EventSystemTest, PressSelectsSelectHandlersAndPressingElsewhereDeselects) {
    MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    Frame();
    // EventRecorder is a select handler but does not select itself on press; select it by hand.
    eventSystem_->SetSelectedGameObject(GameObject::Find("Canvas/A"));
    // No frame runs between the call and this check: selecting sends the event at once.
    EXPECT_EQ(TakeLog(), (Strings{"A:Select"}));
    Click({150, 150});  // on the selection: stays selected
    EXPECT_EQ(eventSystem_->currentSelectedGameObject(), GameObject::Find("Canvas/A"));
    TakeLog();
    Click({600, 400});
    // Pressing on nothing clears the selection, and the hover change is reported before the
    // deselect.
    EXPECT_EQ(TakeLog(), (Strings{"A:Exit", "A:Deselect"}));
    EXPECT_EQ(eventSystem_->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, QuickRepeatedClicksCountUp) {
    EventRecorder* target = MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    Frame();
    Click({150, 150});
    EXPECT_EQ(target->lastClickCount, 1);
    Click({150, 150});
    EXPECT_EQ(target->lastClickCount, 2);
    // Long enough to end the series, so the next click counts from 1 again.
    Runtime::Get().StepFor(0.5);
    Click({150, 150});
    EXPECT_EQ(target->lastClickCount, 1);
}

TEST_F(EventSystemTest, WorldCollidersGetEventsUnderTheUi) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // The size is half the visible height, so 6 units span 600 pixels.
    camera->SetOrthographicSize(3.0f);  // 100 pixels per unit on a 600-pixel-high screen
    cameraObject->AddComponent<Physics2DRaycaster>();

    GameObject* sprite = GameObject::Create("Sprite");
    // One unit around the world origin, which is x 350..450 and y 250..350 on screen. The panel
    // ends at x 380, so the two overlap in x 350..380.
    sprite->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* recorder = sprite->AddComponent<EventRecorder>();
    recorder->log = &log_;
    MakeTarget(canvas_->transform(), "Panel", {0, 0}, {380, 600});  // covers the left part of the screen
    Frame();

    Click({400, 300});  // the screen centre: world origin
    EXPECT_EQ(TakeLog(), (Strings{"Sprite:Enter", "Sprite:Down", "Sprite:Up", "Sprite:Click"}));
    // A world collider hit through the camera's raycaster counts as well, not just UI objects.
    EXPECT_TRUE(eventSystem_->IsPointerOverGameObject());
    // Both raycasters report a hit here, and the overlay canvas wins over the world.
    Click({360, 300});  // inside the sprite's square but under the panel
    EXPECT_EQ(TakeLog(), (Strings{"Sprite:Exit", "Panel:Enter", "Panel:Down", "Panel:Up", "Panel:Click"}));
    Move({600, 100});
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, IsPointerOverGameObjectLooksAtTheCurrentPosition) {
    MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    Frame();
    Input::FeedPointerMove(Input::kMousePointerId, {150, 150});
    // A second pointer, over empty screen, in the same frame as the mouse move. The call without
    // an id asks about the mouse, so the finger must not change its answer.
    Input::FeedPointerDown(3, {600, 400});
    Frame();
    EXPECT_TRUE(eventSystem_->IsPointerOverGameObject());
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(3));
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(7));  // no such finger
}

TEST_F(EventSystemTest, NothingIsDispatchedWithoutAnEnabledEventSystem) {
    MakeTarget(canvas_->transform(), "A", {100, 100}, {100, 100});
    eventSystem_->SetEnabled(false);
    Frame();
    // A disabled system is not the current one, even when no other exists.
    EXPECT_EQ(EventSystem::current(), nullptr);
    // This click is lost and not kept for later, as the last log in this test starts with the
    // Enter of the second click.
    Click({150, 150});
    EXPECT_TRUE(TakeLog().empty());

    // A lone EventSystem (no module on its object) gets one when input first arrives.
    GameObject* lone = GameObject::Create("Lone");
    lone->AddComponent<EventSystem>();
    // The fixture's own system is still disabled, so the new one handles this click. The module is
    // added in time for the same press, and no event is missed.
    Click({150, 150});
    EXPECT_NE(lone->GetComponent<StandaloneInputModule>(), nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"A:Enter", "A:Down", "A:Up", "A:Click"}));
}

}  // namespace
}  // namespace uitest
