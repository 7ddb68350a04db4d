// State machines from scene documents: custom actions that succeed or fail, variables through references,
// globals shared between machines, the event queue, errors, asynchronous answers and the life cycle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tasks/StateAction.h"
#include "platform/tasks/StateActionRegistry.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tasks/Tasks.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using nlohmann::json;

// Runs StateMachine components built from JSON scene documents and checks where they stand, what
// their variables hold and what was logged. The actions defined here look up a value, add, take
// notes, answer late or count frames; the fixture's SetUp registers them under the type names that
// the documents use. Load turns a document into a scene and runs one frame, so a machine has
// already entered its start state, and perhaps moved on, when a test first sees it. Anything an
// entering action reads, such as the globals and userData, must therefore be set before loading.
// The journal and userData are shared by the tests here, and ResetAll empties them between cases.
std::vector<std::string> journal;
std::map<std::string, std::string> userData;  // what the app's backend would hold

// Looks a key up in the user data: stores the value and sends success, or sends failure.
class GetUserDataAction : public StateAction {
public:
    StringVar key;
    StringVar value;
    EventRef success, failure;

    void Fields(FieldVisitor& v) override {
        v.Field("key", key);
        v.Field("value", value);
        v.Field("success", success.name);
        v.Field("failure", failure.name);
    }
    // The key goes through Read, so a document may give it as a literal, a local or a global. The
    // events are optional as well: the Writer machine further down names neither and still gets
    // its value stored.
    void OnEnter() override {
        auto it = userData.find(Read(key));
        // Leaves before Write, so a failed lookup does not touch the target variable. A global
        // that did not exist before is still absent afterwards, which the shared globals test
        // counts on.
        if (it == userData.end()) return SendEvent(failure);
        // Stored before the success event goes out, so the state that the event leads to can
        // already read the value.
        Write(value, it->second);
        SendEvent(success);
    }
};

// Adds to an int variable and finishes at once.
class AddAction : public StateAction {
public:
    IntVar target;
    // A document that leaves "amount" out adds 1.
    IntVar amount = IntVar::Literal(1);

    void Fields(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("amount", amount);
    }
    void OnEnter() override {
        // Target is read and written through the same reference. With visits at 0 and an amount of
        // 2 it becomes 2; a target that cannot be read as an int counts as 0, so the default
        // amount leaves 1.
        Write(target, Read(target) + Read(amount));
        // A state raises FINISHED once all its actions have finished, so without this call the
        // Wait state below would not reach Pass.
        Finish();
    }
};

// Notes its calls; sends `event` from OnEnter and says where the machine stood right after.
class NoteAction : public StateAction {
public:
    std::string label;
    EventRef event;

    void Fields(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("event", event.name);
    }
    // Does not call Finish, so the states that use this action are left through named events and
    // not through FINISHED.
    void OnEnter() override {
        journal.push_back("enter " + label);
        // Without an event the action leaves one line on entering, as a2, b and c do.
        if (event.IsNone()) return;
        SendEvent(event);
        // Noted after SendEvent has returned. The state name in this line shows whether the event
        // was handled inside the call or held back: "a1 sent GO in A" means it was held back.
        journal.push_back(label + " sent " + event.name + " in " + machine()->activeStateName());
    }
    void OnExit() override { journal.push_back("exit " + label); }
};

// Answers later, from a delayed call, through a reply.
class AnswerLaterAction : public StateAction {
public:
    // One second unless the document says otherwise; the test of a destroyed machine relies on
    // this default.
    FloatVar seconds = FloatVar::Literal(1.0f);
    EventRef answer;

    void Fields(FieldVisitor& v) override {
        v.Field("seconds", seconds);
        v.Field("answer", answer.name);
    }
    void OnEnter() override {
        // The reply is taken while the state is being entered and belongs to that entry. If the
        // state has been left by the time the answer comes, even if it was entered again since,
        // the answer is dropped.
        StateActionReply reply = Reply();
        // Captures copies of the reply and the event, not the action itself, because the delayed
        // call can run after the machine and its actions have been destroyed.
        Tasks::Delay(Read(seconds), [reply, event = answer] { reply.SendEvent(event); });
    }
};

// Finishes after `frames` OnUpdate calls.
class CountFramesAction : public StateAction {
public:
    int frames = 1;
    // Counts the updates of the current entry; OnEnter sets it back to 0 so that entering the
    // state again waits the full number.
    int seen = 0;

    void Fields(FieldVisitor& v) override { v.Field("frames", frames); }
    void OnEnter() override { seen = 0; }
    void OnUpdate() override {
        // The count is raised before the comparison: with frames at 3, the first two updates give
        // 1 and 2 and the third finishes. A value of 0 or less finishes on the first update too.
        if (++seen >= frames) Finish();
    }
};

class StateMachineTest : public testsupport::EngineFixture {
protected:
    // The component types and action names have to be registered before a document that mentions
    // them is loaded; an unregistered action type makes the whole load fail.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEngineComponents();
        RegisterTasksComponents();
        StateActionRegistry::Register<GetUserDataAction>("Brenic.GetUserDataAction");
        StateActionRegistry::Register<AddAction>("Test.Add");
        StateActionRegistry::Register<NoteAction>("Test.Note");
        StateActionRegistry::Register<AnswerLaterAction>("Test.AnswerLater");
        StateActionRegistry::Register<CountFramesAction>("Test.CountFrames");
        StartClock();
    }
    // For tests that run several cases in one body. The journal is emptied after the engine reset,
    // so lines noted while old machines are torn down go as well. Callers load their machine again
    // afterwards.
    void ResetAll() override {
        ResetEngine();
        journal.clear();
        userData.clear();
    }

    // Loads the objects as the only scene, through the scene manager, and runs the frame that starts the
    // machines.
    std::vector<GameObject*> Load(const json& objects) {
        // The counter goes on through ResetAll, so a second load in the same test registers
        // "Test2" and does not reuse the name "Test1".
        const std::string name = "Test" + std::to_string(++loads_);
        json document = {{"scene", name}, {"objects", objects}};
        std::vector<GameObject*> roots;
        SceneSource source;
        source.name = name;
        // The document and the name are captured by value because the scene manager keeps the
        // builder. The roots are captured by reference, so the build has to run before Load
        // returns, which the frame below gives it the chance to do.
        source.build = [document, name, &roots](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(document, scene, name + ".json");
            // A load error goes back to the scene manager as a Status. The test itself sees it as
            // roots that stayed empty.
            if (!loaded.ok()) return Error(loaded.error());
            roots = loaded.value();
            return Ok();
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene(name);
        Frames(1);
        // An EXPECT and not an ASSERT, because the fatal GoogleTest macros return without a value
        // and cannot be used in a function that returns one. Execution goes on, and callers have
        // to cope with an empty list.
        EXPECT_FALSE(roots.empty()) << "scene " << name << " did not load";
        return roots;
    }
    // Wraps one machine in an object named "Flow". Gives null when the scene did not load or the
    // component is not there, hence the ASSERT_NE after the calls.
    StateMachine* LoadMachine(const json& machine) {
        // The arrays are spelled out with json::array because nlohmann's brace lists turn a list
        // of pairs that start with strings into an object.
        auto roots = Load(json::array({{{"name", "Flow"}, {"components", json::array({machine})}}}));
        return roots.empty() ? nullptr : roots[0]->GetComponent<StateMachine>();
    }

private:
    int loads_ = 0;
};

// The sign-in flow: the child's name comes from user data under a key held in a global variable.
json SignInMachine() {
    // Check gets its answer while it is being entered, so the loading frame already ends in the
    // next state: Greet with visits at 0 + 2 = 2, or AskName with visits at 0 and childName still
    // empty.
    return json::parse(R"({
      "type": "StateMachine", "startState": "Check",
      "variables": { "strings": { "childName": "" }, "ints": { "visits": 0 } },
      "states": [
        { "name": "Check",
          "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "global": "nameKey" },
                         "value": { "local": "childName" }, "success": "FOUND", "failure": "MISSING" } ],
          "transitions": { "FOUND": "Greet", "MISSING": "AskName" } },
        { "name": "Greet",
          "actions": [ { "type": "Test.Add", "target": { "local": "visits" }, "amount": { "value": 2 } } ] },
        { "name": "AskName" }
      ] })");
}

TEST_F(StateMachineTest, ACustomActionFollowsItsSuccessOrFailureEvent) {
    struct Case {
        const char* name;
        bool hasName;
        const char* state;
        const char* childName;
        int visits;
    };
    for (const Case& c : {Case{"found", true, "Greet", "Leyla", 2}, Case{"missing", false, "AskName", "", 0}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Set after the reset, which would undo it, and before the load, because Check reads the
        // global as soon as it is entered.
        StateMachine::Globals().strings["nameKey"] = "child.name";
        // The failing case leaves the key out altogether; the action tests whether the key is
        // present, not whether its value is empty.
        if (c.hasName) userData["child.name"] = "Leyla";

        StateMachine* machine = LoadMachine(SignInMachine());
        ASSERT_NE(machine, nullptr);
        EXPECT_TRUE(machine->isRunning());
        EXPECT_EQ(machine->activeStateName(), c.state);
        EXPECT_EQ(machine->variables.strings.at("childName"), c.childName);
        EXPECT_EQ(machine->variables.ints.at("visits"), c.visits);
    }
}

TEST_F(StateMachineTest, GlobalVariablesAreSharedBetweenMachines) {
    // The writer stores the name into a global; the reader, told to look later, finds it there.
    auto roots = Load(json::parse(R"([
      { "name": "Writer", "components": [ { "type": "StateMachine", "states": [
          { "name": "Store", "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "value": "child.name" },
                                            "value": { "global": "childName" } } ] } ] } ] },
      { "name": "Reader", "components": [ { "type": "StateMachine",
          "variables": { "strings": { "nameKey": "" } },
          "globalTransitions": { "LOOK": "Look" },
          "states": [
            { "name": "Idle" },
            { "name": "Look", "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "value": "greeting" },
                                             "value": { "local": "nameKey" }, "success": "OK" } ],
              "transitions": { "OK": "Named" } },
            { "name": "Named", "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "local": "nameKey" },
                                              "value": { "global": "greeted" } } ] } ] } ] }
    ])"));
    ASSERT_EQ(roots.size(), 2u);
    // Filled in only after the load, so the Writer's first lookup has already failed by now.
    userData = {{"child.name", "Leyla"}};
    // Loaded first with no user data: nothing stored yet.
    EXPECT_EQ(StateMachine::Globals().strings.count("childName"), 0u);

    auto* writer = roots[0]->GetComponent<StateMachine>();
    auto* reader = roots[1]->GetComponent<StateMachine>();
    // Store has no transitions, so switching the component off and on is how the test gets its
    // action to run a second time, now with user data in place.
    writer->SetEnabled(false);
    writer->SetEnabled(true);  // enters its start state again
    EXPECT_EQ(StateMachine::Globals().strings.at("childName"), "Leyla");

    // The reader's second lookup uses the key it read into its local, and finds the writer's global.
    userData["greeting"] = "childName";
    // Look stores the text "childName" in the local nameKey. Named then looks that text up in the
    // user data, not among the globals, so "greeted" receives this string and not "Leyla".
    userData["childName"] = "ignored: the reader reads the key, not this";
    // Idle has no transitions of its own; the global transition applies whatever state is current.
    // The whole chain, LOOK to Look and then OK to Named, is done when SendEvent returns, so no
    // frame is run before the checks.
    reader->SendEvent("LOOK");
    EXPECT_EQ(reader->activeStateName(), "Named");
    EXPECT_EQ(reader->variables.strings.at("nameKey"), "childName");
    EXPECT_EQ(StateMachine::Globals().strings.at("greeted"), "ignored: the reader reads the key, not this");
}

TEST_F(StateMachineTest, MissingVariablesAndLiteralTargetsLogAndFallBack) {
    // Opened before the load, because the errors are logged while the start state is being entered
    // in the loading frame.
    Debug::ScopedCapture capture;
    StateMachine* machine = LoadMachine(json::parse(R"({
      "type": "StateMachine", "variables": { "strings": { "count": "three" } },
      "states": [ { "name": "Add", "actions": [
          { "type": "Test.Add", "target": { "local": "count" } },
          { "type": "Test.Add", "target": { "value": 5 } } ] } ] })"));
    ASSERT_NE(machine, nullptr);
    // "count" is a string, not an int: read as 0 and written as a new int; the literal cannot be written.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "local variable 'count' is a string"), 1u);
    // The second action's target is a literal: its read gives 5, and the attempt to write 6 back
    // logs this one error.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "literal"), 1u);
    // Strings and ints are held in separate tables, so after the write "count" exists in both and
    // the string keeps its text.
    EXPECT_EQ(machine->variables.ints.at("count"), 1);
    EXPECT_EQ(machine->variables.strings.at("count"), "three");
}

// ---------------------------------------------------------------- events

json ThreeStates() {
    // The first action of A sends GO while A is being entered, so a freshly loaded machine stands
    // in B. The BROKEN transition names a state that does not exist; the document loads all the
    // same, and the error comes when the event is sent.
    return json::parse(R"({
      "type": "StateMachine", "startState": "A",
      "states": [
        { "name": "A", "actions": [ { "type": "Test.Note", "label": "a1", "event": "GO" },
                                    { "type": "Test.Note", "label": "a2" } ],
          "transitions": { "GO": "B" } },
        { "name": "B", "actions": [ { "type": "Test.Note", "label": "b" } ],
          "transitions": { "NEXT": "C", "BROKEN": "Nowhere" } },
        { "name": "C", "actions": [ { "type": "Test.Note", "label": "c" } ] }
      ] })");
}

TEST_F(StateMachineTest, AnEventSentInOnEnterIsHandledOnceTheStateHasEntered) {
    StateMachine* machine = LoadMachine(ThreeStates());
    ASSERT_NE(machine, nullptr);
    // GO waits in the queue until a2 has been entered as well. Only then are both actions of A
    // exited, in list order, and B entered. Handled at once, GO would have put "exit a1" before
    // "enter a2".
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter a1", "a1 sent GO in A", "enter a2", "exit a1", "exit a2", "enter b"}));
    EXPECT_EQ(machine->activeStateName(), "B");
}

TEST_F(StateMachineTest, EventsNobodyListensForAreIgnoredQuietly) {
    StateMachine* machine = LoadMachine(ThreeStates());
    ASSERT_NE(machine, nullptr);
    // Opened after the load, so it covers just the two events that lead nowhere from B.
    Debug::ScopedCapture capture;
    machine->SendEvent("GO");  // only A listens for it
    machine->SendEvent("UNKNOWN");
    EXPECT_EQ(machine->activeStateName(), "B");
    EXPECT_EQ(capture.Count(), 0u);
    // A real transition afterwards shows that the ignored events neither blocked the queue nor
    // moved the machine.
    machine->SendEvent("NEXT");
    EXPECT_EQ(machine->activeStateName(), "C");
}

TEST_F(StateMachineTest, ATransitionToAMissingStateLogsOnceRaisesErrorAndStays) {
    // The same broken transition runs twice, without and with a global ERROR transition, to show
    // that the log and the errorRaised callback do not depend on the document handling the error.
    for (bool catchesErrors : {false, true}) {
        SCOPED_TRACE(catchesErrors ? "with an ERROR transition" : "without one");
        ResetAll();
        json doc = ThreeStates();
        if (catchesErrors) {
            // The double braces become the JSON object {"ERROR": "C"}. It has to be in the
            // document before it is loaded.
            doc["globalTransitions"] = {{"ERROR", "C"}};
        }
        StateMachine* machine = LoadMachine(doc);
        ASSERT_NE(machine, nullptr);
        std::vector<std::string> errors;
        machine->errorRaised.Add([&](const std::string& message) { errors.push_back(message); });

        Debug::ScopedCapture capture;
        machine->SendEvent("BROKEN");
        // Expected in both runs: catching ERROR in the document does not silence the log.
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'Nowhere'"), std::string::npos) << errors[0];
        // The machine stays; a document that listens for ERROR takes it where it says.
        EXPECT_EQ(machine->activeStateName(), catchesErrors ? "C" : "B");
    }
}

TEST_F(StateMachineTest, FinishedComesWhenEveryActionOfTheStateHasFinished) {
    StateMachine* machine = LoadMachine(json::parse(R"({
      "type": "StateMachine", "variables": { "ints": { "n": 0 } },
      "states": [
        { "name": "Wait", "actions": [ { "type": "Test.CountFrames", "frames": 1 },
                                       { "type": "Test.CountFrames", "frames": 3 },
                                       { "type": "Test.Add", "target": { "local": "n" } } ],
          "transitions": { "FINISHED": "Pass" } },
        { "name": "Pass", "transitions": { "FINISHED": "Done" } },
        { "name": "Done" }
      ] })"));
    ASSERT_NE(machine, nullptr);
    std::vector<std::string> finishedStates;
    // Subscribing after the load misses nothing, because Wait still has an action that needs two
    // more updates.
    machine->finished.Add([&](const std::string& state) { finishedStates.push_back(state); });

    // The frame that started it gave each action its first OnUpdate.
    EXPECT_EQ(machine->activeStateName(), "Wait");
    EXPECT_FALSE(Idle());  // its actions want frames
    // The second update for the action with three frames: its count goes from 1 to 2, so Wait
    // stays although its other two actions have finished.
    Frames(1);
    EXPECT_EQ(machine->activeStateName(), "Wait");
    // The third update. The last action finishes, and the machine passes through Wait, Pass and
    // Done in this one frame.
    Frames(1);
    // Wait finished, and Pass (no actions) finished as soon as it was entered.
    EXPECT_EQ(machine->activeStateName(), "Done");
    // Done is reported as well, though it has no FINISHED transition: the callback tells of the
    // finished state, whether or not anything follows.
    EXPECT_EQ(finishedStates, (std::vector<std::string>{"Wait", "Pass", "Done"}));
    // Add ran once, on entering; the frames spent waiting did not repeat it.
    EXPECT_EQ(machine->variables.ints.at("n"), 1);
    Frames(1);
    EXPECT_TRUE(Idle());  // nothing left that needs frames
}

TEST_F(StateMachineTest, StatesThatFinishIntoEachOtherAreStopped) {
    Debug::ScopedCapture capture;
    StateMachine* machine = LoadMachine(json::parse(R"({
      "type": "StateMachine",
      "states": [ { "name": "Ping", "transitions": { "FINISHED": "Pong" } },
                  { "name": "Pong", "transitions": { "FINISHED": "Ping" } } ] })"));
    ASSERT_NE(machine, nullptr);
    // A state without actions finishes on entering, so Ping and Pong would hand over to each other
    // without end inside the loading frame. The machine gives up after a limit and logs a single
    // error, and the load returns.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("events in a row"));
    // The loop is cut, not the machine: it still runs and answers events.
    EXPECT_TRUE(machine->isRunning());
    // A further frame adds no second error, so the cut loop does not start up again by itself.
    Frames(1);
    EXPECT_EQ(capture.ErrorCount(), 1u);
}

// ---------------------------------------------------------------- asynchronous answers

TEST_F(StateMachineTest, ALateAnswerCountsOnlyWhileItsStateIsCurrent) {
    // Cancelled listens for ANSWERED on purpose. If a late answer from Ask got through, the
    // machine would move to Answered and the test would see it.
    json doc = json::parse(R"({
      "type": "StateMachine", "startState": "Ask",
      "states": [
        { "name": "Ask", "actions": [ { "type": "Test.AnswerLater", "seconds": { "value": 1 }, "answer": "ANSWERED" } ],
          "transitions": { "ANSWERED": "Answered", "CANCEL": "Cancelled" } },
        { "name": "Answered" },
        { "name": "Cancelled", "transitions": { "RETRY": "Ask", "ANSWERED": "Answered" } }
      ] })");

    StateMachine* machine = LoadMachine(doc);
    ASSERT_NE(machine, nullptr);
    Seconds(1.0);
    EXPECT_EQ(machine->activeStateName(), "Answered");

    // Left before the answer: the answer is stale, even though the new state listens for the same event.
    ResetAll();
    machine = LoadMachine(doc);
    ASSERT_NE(machine, nullptr);
    Seconds(0.5);
    machine->SendEvent("CANCEL");
    // Brings the clock to 1.5 s after loading, past the moment when the answer asked for at 0 s
    // was due.
    Seconds(1.0);
    EXPECT_EQ(machine->activeStateName(), "Cancelled");

    // Left and entered again: only the new entry's answer counts, a second later than the stale one.
    machine->SendEvent("RETRY");
    Seconds(0.5);
    machine->SendEvent("CANCEL");
    // Counting from the first RETRY, that entry's answer is due at 1.0 s and this second entry's
    // at 1.5 s. The checks that follow fall at 1.1 s, where the stale answer must have changed
    // nothing, and at 1.6 s.
    machine->SendEvent("RETRY");
    Seconds(0.6);  // the first entry's answer is due now
    EXPECT_EQ(machine->activeStateName(), "Ask");
    Seconds(0.5);
    EXPECT_EQ(machine->activeStateName(), "Answered");
}

TEST_F(StateMachineTest, AReplyOutlivingItsMachineIsIgnored) {
    StateMachine* machine = LoadMachine(json::parse(R"({
      "type": "StateMachine",
      "states": [ { "name": "Ask", "actions": [ { "type": "Test.AnswerLater", "answer": "ANSWERED" } ],
                    "transitions": { "ANSWERED": "Ask" } } ] })"));
    ASSERT_NE(machine, nullptr);
    Object::Destroy(machine->gameObject());
    // Destroy is followed by a frame so that the object is really gone before time moves on.
    Frames(1);
    Debug::ScopedCapture capture;
    // Longer than the action's default of 1 s, so the delayed call runs and uses its reply when
    // there is no machine left to receive the event.
    Seconds(1.5);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

// ---------------------------------------------------------------- life cycle and documents

TEST_F(StateMachineTest, StopsWhenDisabledAndStartsAgainWhenEnabled) {
    StateMachine* machine = LoadMachine(ThreeStates());
    ASSERT_NE(machine, nullptr);
    machine->SendEvent("NEXT");
    ASSERT_EQ(machine->activeStateName(), "C");
    journal.clear();

    machine->SetEnabled(false);
    // Disabling exits the current state properly, so actions get their OnExit.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit c"}));
    EXPECT_FALSE(machine->isRunning());
    EXPECT_EQ(machine->activeStateName(), "");
    machine->SendEvent("NEXT");  // ignored while stopped

    journal.clear();
    machine->SetEnabled(true);
    // A sends GO on entering, so a restart ends in B. The NEXT sent while the machine was stopped
    // was dropped and not queued; otherwise it would have carried the machine on to C.
    EXPECT_EQ(machine->activeStateName(), "B");  // from the start state again
    EXPECT_EQ(journal.front(), "enter a1");

    journal.clear();
    // Deactivating the object stops the machine in the same way as disabling the component, with
    // the exit of the current state.
    machine->gameObject()->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit b"}));
    EXPECT_FALSE(machine->isRunning());
}

TEST_F(StateMachineTest, AnUnknownActionTypeFailsTheDocumentNamingTheKnownTypes) {
    json document = {{"scene", "Test"},
                     {"objects", json::array({{{"name", "Flow"}, {"components", json::array({json::parse(R"({
        "type": "StateMachine",
        "states": [ { "name": "A", "actions": [ { "type": "Brenic.Typo", "key": { "value": "x" } } ] } ] })")})}}})}};
    // Calls the document loader directly, without Load, because the error text is what is under
    // test and Load passes it on to the scene manager.
    auto loaded = SceneDocument::LoadIntoScene(document, SceneManager::CreateScene("Broken"), "test.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("'Brenic.Typo'"), std::string::npos) << loaded.error();
    // The message also lists registered types, so a misspelled name can be corrected from the
    // error alone.
    EXPECT_NE(loaded.error().find("Brenic.GetUserDataAction"), std::string::npos) << loaded.error();
}

TEST_F(StateMachineTest, SavedAndInstantiatedMachinesRunTheSameStates) {
    userData["child.name"] = "Omar";
    StateMachine::Globals().strings["nameKey"] = "child.name";
    StateMachine* machine = LoadMachine(SignInMachine());
    ASSERT_NE(machine, nullptr);

    // Copied while the original stands in Greet. The copy does not carry on from there: it needs a
    // frame to start and goes through Check again.
    GameObject* copy = Instantiate(machine->gameObject());
    ASSERT_NE(copy, nullptr);
    Frames(1);
    auto* copied = copy->GetComponent<StateMachine>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->states.size(), 3u);
    EXPECT_EQ(copied->activeStateName(), "Greet");
    EXPECT_EQ(copied->variables.strings.at("childName"), "Omar");

    json saved = SaveObject(machine->gameObject());
    // The saved objects are put into a new document and loaded next to the original in the active
    // scene, so the result is a further machine, not a replacement.
    auto reloaded = SceneDocument::LoadIntoScene(json{{"scene", "Test"}, {"objects", saved["objects"]}},
                                                 SceneManager::GetActiveScene(), "saved.json");
    ASSERT_TRUE(reloaded.ok()) << reloaded.error() << "\n" << saved.dump(2);
    ASSERT_EQ(reloaded.value().size(), 1u);
    Frames(1);
    auto* again = reloaded.value()[0]->GetComponent<StateMachine>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->activeStateName(), "Greet");
    // Saving writes the current variables, not the ones the document began with: 2 was saved, and
    // entering Greet after the reload adds 2 more.
    EXPECT_EQ(again->variables.ints.at("visits"), 4);  // saved with the 2 it had counted, then 2 more
}

}  // namespace
}  // namespace engine
