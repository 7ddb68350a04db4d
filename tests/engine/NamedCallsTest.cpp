// Calls by name to an object's components and descendants: who is reached in what order, what a failing
// or missing operation does, and the names the engine sends itself.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/NamedCalls.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {

// Shared by all the components below. Entries are added in call order, so comparing the whole
// vector checks who was reached and in which order.
std::vector<std::string> journal;

class Bell : public ScriptBehaviour {
public:
    void Ring() { journal.push_back(gameObject()->name() + ".Bell"); }
    // std::to_string writes a float with six decimals, so 1.5 appears as "1.500000" in the
    // expected entries.
    void RingFor(float seconds) { journal.push_back(gameObject()->name() + ".Bell " + std::to_string(seconds)); }
};
// Registered under the same name as Bell's operation, but it throws. A send has to catch that, log
// it and go on to the next component.
class BrokenBell : public ScriptBehaviour {
public:
    void Ring() { throw std::runtime_error("clapper missing"); }
};
// Has an operation of the name, but never registered it: not callable by name.
class QuietBell : public ScriptBehaviour {
public:
    // If a send ever reached this, the extra entry would make the journal comparison fail.
    void Ring() { journal.push_back("QuietBell"); }
};
// Answers the names the engine sends.
class EngineListener : public ScriptBehaviour {
public:
    void Tapped() { journal.push_back("tapped"); }
    // The frame number depends on when the delay ends, so the test compares only the text before
    // it.
    void Restore() { journal.push_back("restore @" + std::to_string(Time::frameCount())); }
    void Exiting() { journal.push_back("exiting"); }
    void Completed() { journal.push_back("completed"); }
};

// Registration runs once, while this constant is initialised and before any test. The chain stops
// at the first Register that returns false. QuietBell is left out on purpose, and RingFor is
// registered for Bell alone, which decides the failure counts below.
const bool registered =
    MethodRegistry::Register<Bell>("Ring", &Bell::Ring) && MethodRegistry::Register<Bell>("RingFor", &Bell::RingFor) &&
    MethodRegistry::Register<BrokenBell>("Ring", &BrokenBell::Ring) &&
    MethodRegistry::Register<EngineListener>(EngineMessages::PointerClickCalledManually, &EngineListener::Tapped) &&
    MethodRegistry::Register<EngineListener>(EngineMessages::RestoreState, &EngineListener::Restore) &&
    MethodRegistry::Register<EngineListener>(EngineMessages::OnExiting, &EngineListener::Exiting) &&
    MethodRegistry::Register<EngineListener>(EngineMessages::Completed, &EngineListener::Completed);

// Builds the same small tree for each test and keeps it on a virtual clock, so delayed calls move
// on only when a test advances the time.
class NamedCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        journal.clear();
        // Root (Bell, BrokenBell, QuietBell, Bell) > Child (Bell) > Grandchild (Bell); Root > Hidden (inactive, Bell)
        root = GameObject::Create("Root");
        root->AddComponent<Bell>();
        // The broken component sits between two working ones, so a second "Root.Bell" entry proves
        // that delivery went on after the exception.
        root->AddComponent<BrokenBell>();
        root->AddComponent<QuietBell>();
        root->AddComponent<Bell>();
        GameObject* child = Child(root, "Child");
        Child(child, "Grandchild");
        // Hidden keeps its Bell but is inactive, so it is reached only when inactive objects are
        // asked for. As Root's last child it is then heard last, after Child's whole subtree.
        Child(root, "Hidden")->SetActive(false);
    }
    void TearDown() override {
        // Objects are cleared while the clock is still installed; only then is it taken away,
        // before the fixture that owns it is destroyed.
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->AddComponent<Bell>();
        return go;
    }

    VirtualClock clock_;
    GameObject* root = nullptr;
};

TEST_F(NamedCallsTest, ReachesRegisteredOperationsInHierarchyOrderAndGoesOnPastAFailure) {
    struct Case {
        const char* what;
        SendScope scope;
        bool includeInactive;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the object only", SendScope::ObjectOnly, false, {"Root.Bell", "Root.Bell"}},
        {"with descendants",
         SendScope::WithDescendants,
         false,
         {"Root.Bell", "Root.Bell", "Child.Bell", "Grandchild.Bell"}},
        {"inactive too",
         SendScope::WithDescendants,
         true,
         {"Root.Bell", "Root.Bell", "Child.Bell", "Grandchild.Bell", "Hidden.Bell"}},
    };
    for (const Case& c : cases) {
        // The tree is shared by all the cases, so the journal must be emptied for each one. The
        // log capture is created anew in each pass for the same reason.
        journal.clear();
        Debug::ScopedCapture log;
        SendReport report = NamedCalls::Send(root, "Ring", {}, c.scope, c.includeInactive);
        EXPECT_EQ(journal, c.heard) << c.what;
        // Called counts only operations that finished. For the first case that is 2, with
        // BrokenBell as the 1 failure and QuietBell in neither number.
        EXPECT_EQ(report.called, static_cast<int>(c.heard.size())) << c.what;
        EXPECT_EQ(report.failed, 1) << c.what;
        ASSERT_EQ(log.ErrorCount(), 1u) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("'Ring' on Root (BrokenBell) failed")) << log.Text();
        EXPECT_TRUE(log.Contains("clapper missing")) << log.Text();
    }
}

TEST_F(NamedCallsTest, AnUnregisteredNameLogsTheObjectAndTheNameAndCallsNothing) {
    Debug::ScopedCapture log;
    SendReport report = NamedCalls::Send(root, "Chime", {}, SendScope::WithDescendants);
    EXPECT_EQ(report.called, 0);
    EXPECT_TRUE(journal.empty());
    // One error covers the whole send, although four active objects were searched; it names the
    // object the send started from.
    ASSERT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("no component of Root answers 'Chime'")) << log.Text();

    log.Clear();
    // An optional receiver changes only the logging: nothing is called in either case.
    NamedCalls::Send(root, "Chime", {}, SendScope::ObjectOnly, false, Receiver::Optional);
    EXPECT_EQ(log.Count(), 0u) << "an optional receiver stays silent";
}

TEST_F(NamedCallsTest, AnArgumentOfTheWrongKindIsLoggedPerComponent) {
    Debug::ScopedCapture log;
    // RingFor takes a float, and a flag is not converted to one, so the operation is never entered
    // and each Bell reports its own failure.
    SendReport report = NamedCalls::Send(root, "RingFor", CallArgument(true), SendScope::WithDescendants);
    EXPECT_EQ(report.called, 0);
    // BrokenBell does not answer this name and so does not fail, and Hidden is skipped as
    // inactive: 2 + 1 + 1 = 4.
    EXPECT_EQ(report.failed, 4);  // the two on Root, Child, Grandchild
    EXPECT_EQ(log.ErrorCount(), 4u) << log.Text();
    EXPECT_TRUE(log.Contains("'RingFor' on Root/Child/Grandchild (Bell) failed")) << log.Text();

    journal.clear();
    // With no scope given, only the object itself is addressed, so Root's two Bells are heard and
    // the children are not.
    NamedCalls::Send(root, "RingFor", CallArgument(1.5f));
    EXPECT_EQ(journal, (std::vector<std::string>{"Root.Bell 1.500000", "Root.Bell 1.500000"}));
}

TEST_F(NamedCallsTest, EveryEngineSentNameIsListedAndReachesItsReceiver) {
    // The names are spelled out here instead of using the constants, so a change to a constant's
    // text fails the test. Scenes and registrations match on the text itself.
    for (std::string_view name : {"OnPointerClick_CalledManually", "RestoreState", "OnExiting", "Completed"}) {
        const EngineMessage* message = EngineMessages::Find(name);
        ASSERT_NE(message, nullptr) << name;
        EXPECT_EQ(message->argument, CallArgument::Kind::None) << name;
    }
    EXPECT_EQ(EngineMessages::Find(EngineMessages::PointerClickCalledManually)->receiver, Receiver::Optional);
    EXPECT_EQ(EngineMessages::Find(EngineMessages::RestoreState)->route, EngineMessage::Route::DelayedCall);

    GameObject* part = GameObject::Create("Part");
    auto* listener = part->AddComponent<EngineListener>();
    // Has a component, but none that answers the tap, so the second send below exercises the
    // optional receiver.
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Bell>();

    Debug::ScopedCapture log;
    EngineMessages::SendTo(part, *EngineMessages::Find(EngineMessages::PointerClickCalledManually));
    EngineMessages::SendTo(plain, *EngineMessages::Find(EngineMessages::PointerClickCalledManually));
    EXPECT_EQ(log.Count(), 0u) << "a tap nobody answers is not an error\n" << log.Text();

    // The delayed calls go through Invoke by name.
    Runtime::Get().Step();
    // All three calls have the same delay, and the journal is later expected to hold them in the
    // order they were made.
    listener->Invoke(EngineMessages::RestoreState, 0.05f);
    listener->Invoke(EngineMessages::OnExiting, 0.05f);
    listener->Invoke(EngineMessages::Completed, 0.05f);
    // The clock must move before each step for the delays to run down. Ten frames give about 0.167
    // s, well past the 0.05 s asked for.
    for (int i = 0; i < 10; ++i) {
        clock_.Advance(1.0 / 60.0);
        Runtime::Get().Step();
    }
    // An assertion that stops the test, since the lines below index the journal directly. The
    // fourth entry is the tap sent earlier.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "tapped");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // entry begins with this text.
    EXPECT_EQ(journal[1].rfind("restore @", 0), 0u);
    EXPECT_EQ(journal[2], "exiting");
    EXPECT_EQ(journal[3], "completed");

    // The target messenger's sends: any scene-chosen name, no argument, a duration or a flag.
    EXPECT_EQ(EngineMessages::kTargetMessageArguments.size(), 3u);
    journal.clear();
    EXPECT_EQ(EngineMessages::SendTargetMessage(plain, "RingFor", CallArgument(2.0f)).called, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Plain.Bell 2.000000"}));
    // Unlike the tap, a target message that nobody answers is logged as an error, because its
    // receiver is not optional.
    EXPECT_EQ(EngineMessages::SendTargetMessage(plain, "Open").called, 0);
    EXPECT_TRUE(log.Contains("no component of Plain answers 'Open'")) << log.Text();
}

// A null target ends the send with one error before any component is looked up.
TEST_F(NamedCallsTest, AGoneObjectIsLoggedNotCalled) {
    Debug::ScopedCapture log;
    NamedCalls::Send(nullptr, "Ring");
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
