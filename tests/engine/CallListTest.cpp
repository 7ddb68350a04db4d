// Scene-wired call lists and the method registry under them: call order, what a bad call logs, argument
// kinds, the event's own argument, and registrations across a class hierarchy.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/CallList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// One record of calls in the order they happen, written by the receivers' methods and by the
// tests' listeners alike. Comparing the whole vector checks order, arguments and missing calls
// together.
std::vector<std::string> journal;

// The values run from 0 without gaps, so each one is also the index of its name in
// EnumNames<Mood>.
enum class Mood { Calm = 0, Cross = 1, Sleepy = 2 };
// Has no EnumNames specialisation on purpose of the tests that pass such an enum by its number.
enum class Unnamed { First, Second };
// Shares the name Calm with Mood, so a test can show that a matching name is not enough when the
// enum type differs.
enum class Other { Calm };

}  // namespace

// The specialisation has to stand in namespace engine itself, which is why the unnamed namespace
// is closed above and opened again below. It must also come before the code that registers or
// passes a Mood, since that code instantiates the template.
template <>
struct EnumNames<Mood> {
    // Position is value: names[2] is "Sleepy" because Mood::Sleepy is 2. Adding or reordering a
    // Mood means changing this list with it.
    static constexpr std::string_view names[] = {"Calm", "Cross", "Sleepy"};
};
template <>
struct EnumNames<Other> {
    static constexpr std::string_view names[] = {"Calm"};
};

namespace {

// The target of most calls. Its methods differ in parameter type, and each writes the argument it
// was given to the journal, so a test can see what the conversion delivered.
class Receiver : public ScriptBehaviour {
public:
    void Close() { Got("Close"); }
    void Open(const std::string& screen) { Got("Open(" + screen + ")"); }
    void SetCount(int count) { Got(fmt::format("SetCount({})", count)); }
    // fmt prints the shortest form of a float, so 1.0f appears as "1" and 2.5f as "2.5" in the
    // expected texts.
    void SetLevel(float level) { Got(fmt::format("SetLevel({})", level)); }
    void SetFlag(bool flag) { Got(flag ? "SetFlag(true)" : "SetFlag(false)"); }
    // A null object is a legal argument and is journalled as "null".
    void Focus(GameObject* go) { Got("Focus(" + (go ? go->name() : std::string("null")) + ")"); }
    void Pick(const Receiver* other) { Got("Pick(" + (other ? other->name() : std::string("null")) + ")"); }
    // Journals the number and not the name, so Sleepy passed by value, by name or as the text "2"
    // gives the same "Feel(2)".
    void Feel(Mood mood) { Got(fmt::format("Feel({})", static_cast<int>(mood))); }
    void Count(Unnamed value) { Got(fmt::format("Count({})", static_cast<int>(value))); }
    void MoveTo(Vector2 to) { Got(fmt::format("MoveTo({}, {})", to.x, to.y)); }
    // Takes its vector by const reference where MoveTo takes it by value; both parameter forms
    // must be registrable.
    void Aim(const Vector2& at) { Got(fmt::format("Aim({}, {})", at.x, at.y)); }
    // Throws before anything is journalled. The registry turns the exception into an error that
    // carries its message.
    void Fail() { throw std::runtime_error("out of pages"); }

private:
    // Puts the object's name in front, so SetCount(3) on the object "r" is recorded as
    // "r.SetCount(3)" and two receivers can be told apart.
    void Got(const std::string& call) { journal.push_back(name() + "." + call); }
};

// Holds a list wired to its own destruction.
class Holder : public ScriptBehaviour {
public:
    // The list is a member of the component, so it dies with the game object, even in the middle
    // of its own Invoke.
    CallList list{this};
    void SelfDestruct() { Object::DestroyImmediate(gameObject()); }
};

// A hierarchy for override rules. Derived registers "Hello" before Base does and "Greet" after it, so the
// order of registration does not decide which one wins.
class Base : public ScriptBehaviour {
public:
    // Not virtual: Derived::Hello merely hides this one. Which of the two runs through the
    // registry therefore depends on the registration it picks, not on C++ dispatch.
    void Hello() { journal.push_back("Base.Hello"); }
    void Wave() { journal.push_back("Base.Wave"); }
};
class Derived : public Base {
public:
    void Hello() { journal.push_back("Derived.Hello"); }
};
// Registers nothing of its own, so every call on it has to be found through its bases.
class MoreDerived : public Derived {};

// Runs during static initialisation, before any test. The chain stops at the first registration
// that returns false, and SetUp then reports it through this flag. "Greet" is a registered name
// only: it leads to Wave on Base and to Hello on Derived, so the journal shows which registration
// was used.
const bool registered = MethodRegistry::Register<Derived>("Hello", &Derived::Hello) &&
                        MethodRegistry::Register<Base>("Hello", &Base::Hello) &&
                        MethodRegistry::Register<Base>("Wave", &Base::Wave) &&
                        MethodRegistry::Register<Base>("Greet", &Base::Wave) &&
                        MethodRegistry::Register<Derived>("Greet", &Derived::Hello) &&
                        MethodRegistry::Register<Receiver>("Close", &Receiver::Close) &&
                        MethodRegistry::Register<Receiver>("Open", &Receiver::Open) &&
                        MethodRegistry::Register<Receiver>("SetCount", &Receiver::SetCount) &&
                        MethodRegistry::Register<Receiver>("SetLevel", &Receiver::SetLevel) &&
                        MethodRegistry::Register<Receiver>("SetFlag", &Receiver::SetFlag) &&
                        MethodRegistry::Register<Receiver>("Focus", &Receiver::Focus) &&
                        MethodRegistry::Register<Receiver>("Pick", &Receiver::Pick) &&
                        MethodRegistry::Register<Receiver>("Fail", &Receiver::Fail) &&
                        MethodRegistry::Register<Receiver>("Feel", &Receiver::Feel) &&
                        MethodRegistry::Register<Receiver>("Count", &Receiver::Count) &&
                        MethodRegistry::Register<Receiver>("MoveTo", &Receiver::MoveTo) &&
                        MethodRegistry::Register<Receiver>("Aim", &Receiver::Aim) &&
                        MethodRegistry::Register<Holder>("SelfDestruct", &Holder::SelfDestruct);

// Gives each test a small scene, an empty journal and a clock of its own. The owner sits three
// levels deep so that logged paths have parents to show, while the receivers r and s are root
// objects.
class CallListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registered);
        // Installed before the reset and before the first object is created, so both run with this
        // clock active.
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        journal.clear();
        // Canvas/Panel/Button holds the lists; r and s receive the calls.
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetParent(canvas->transform());
        button = GameObject::Create("Button");
        button->transform()->SetParent(panel->transform());
        // The owner is passed to the lists only to say where they live; the calls themselves go to
        // r and s.
        owner = button->AddComponent<Receiver>();
        r = GameObject::Create("r")->AddComponent<Receiver>();
        s = GameObject::Create("s")->AddComponent<Receiver>();
        where = button->scene().name() + "/Canvas/Panel/Button";
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The clock is a member of the fixture and is destroyed with it, so the global pointer
        // must be cleared here. This comes after the reset, which still runs with a clock in
        // place.
        SetActiveClock(nullptr);
    }

    VirtualClock clock;
    GameObject* button = nullptr;
    Receiver* owner = nullptr;
    Receiver* r = nullptr;
    Receiver* s = nullptr;
    // The path expected in log lines: the scene's name followed by /Canvas/Panel/Button.
    std::string where;
};

TEST_F(CallListTest, InvokeRunsPersistentCallsInOrderThenListeners) {
    CallList list(owner);
    list.AddPersistentCall(PersistentCall::Fixed(s, "Close"));
    // Calls alternate between s and r, so the expected order can only come from the list and not
    // from grouping by target.
    list.AddPersistentCall(PersistentCall::Fixed(r, "SetCount", 3));
    list.AddPersistentCall(PersistentCall::Fixed(s, "Open", "Home"));
    // Zero stands for "not added yet". The first listener checks it so that it adds the late one a
    // single time, however often the list is invoked.
    ListenerToken late = 0;
    // The lambda adds to the list that is running it, so Invoke has to cope with its listeners
    // changing underneath it.
    list.AddListener([&] {
        journal.push_back("first listener");
        if (!late) late = list.AddListener([] { journal.push_back("late listener"); });
    });
    ListenerToken second = list.AddListener([] { journal.push_back("second listener"); });

    list.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Close", "r.SetCount(3)", "s.Open(Home)", "first listener",
                                                 "second listener"}))
        << "a listener added during Invoke waits for the next one";

    journal.clear();
    EXPECT_TRUE(list.RemoveListener(second));
    // The token is spent after the first removal, so a second attempt returns false and does no
    // harm to the other listeners.
    EXPECT_FALSE(list.RemoveListener(second));
    list.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Close", "r.SetCount(3)", "s.Open(Home)", "first listener",
                                                 "late listener"}));

    journal.clear();
    list.RemoveAllListeners();
    // Persistent calls are kept apart from listeners, in the public calls vector, and are cleared
    // on their own.
    list.calls.clear();
    list.Invoke();
    EXPECT_TRUE(journal.empty());
}

TEST_F(CallListTest, UnknownMethodIsLoggedWithSceneAndObjectAndTheRestRuns) {
    CallList list(owner);
    // The misspelt name is accepted when the call is added; it is looked up, and logged, only at
    // Invoke.
    list.AddPersistentCall(PersistentCall::Fixed(r, "Opne", "Home"));
    list.AddPersistentCall(PersistentCall::Fixed(r, "Close"));
    list.AddListener([] { journal.push_back("listener"); });
    Debug::ScopedCapture capture;
    list.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Close", "listener"}));
    // One error for one bad call: the good call and the listener after it add none.
    ASSERT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("CallList: " + where + ": unknown method 'Opne'")) << capture.Text();

    // Without an owner the target's place is named.
    CallList unowned;
    unowned.AddPersistentCall(PersistentCall::Fixed(r, "Opne"));
    // Drops the earlier error, so the check below can only match what the list without an owner
    // logs.
    capture.Clear();
    unowned.Invoke();
    EXPECT_TRUE(capture.Contains("CallList: " + r->gameObject()->scene().name() + "/r: unknown method 'Opne'"))
        << capture.Text();
}

TEST_F(CallListTest, MissingTargetsAndFailingCallsAreSkippedAndLogged) {
    // Wired like any other target and destroyed before the Invoke, to set a lost target apart from
    // one that was never set.
    Receiver* doomed = GameObject::Create("doomed")->AddComponent<Receiver>();
    CallList list(owner);
    list.AddPersistentCall(PersistentCall::Fixed(doomed, "Close"));
    list.AddPersistentCall(PersistentCall::Fixed(nullptr, "Close"));
    list.AddPersistentCall(PersistentCall::Fixed(r, "Fail"));
    // Text is not parsed into a number, and the next call shows that a missing argument is not
    // replaced by a default.
    list.AddPersistentCall(PersistentCall::Fixed(r, "SetCount", "three"));
    list.AddPersistentCall(PersistentCall::Fixed(r, "SetCount"));
    list.AddPersistentCall(PersistentCall::Fixed(s, "Close"));
    // Comes after the call was added: the call must notice by itself that its target has gone.
    Object::DestroyImmediate(doomed->gameObject());

    Debug::ScopedCapture capture;
    list.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"s.Close"});
    // Six calls, five of them bad, give five lines with the owner's path; only the last call
    // reaches the journal.
    EXPECT_EQ(capture.CountContaining("CallList: " + where + ": "), 5u) << capture.Text();
    // The number in the message is the call's position in the list, counted from 0.
    EXPECT_TRUE(capture.Contains("call 0 to 'Close' has no target (it was destroyed)")) << capture.Text();
    EXPECT_TRUE(capture.Contains("call 1 to 'Close' has no target (none set)")) << capture.Text();
    EXPECT_TRUE(capture.Contains("'Fail' failed: Receiver.Fail threw: out of pages")) << capture.Text();
    EXPECT_TRUE(capture.Contains("'SetCount' failed: Receiver.SetCount takes an int, got a string")) << capture.Text();
    EXPECT_TRUE(capture.Contains("'SetCount' failed: Receiver.SetCount takes an int, got no argument"))
        << capture.Text();
}

TEST_F(CallListTest, ArgumentKindsReachTheMethod) {
    // Each row wires one fixed call and names the single journal entry it must produce.
    struct Case {
        const char* what;
        // Held as a plain Object because a row may aim at a component or at a game object.
        Object* target;
        const char* method;
        // Filled straight from ints, floats, texts, objects, enums and vectors through
        // CallArgument's implicit conversions. An empty pair of braces means no argument.
        CallArgument argument;
        std::string expected;
    };
    // Not static: the rows hold r and s, which SetUp creates anew for every test.
    const Case cases[] = {
        {"none", r, "Close", {}, "r.Close"},
        {"int", r, "SetCount", 7, "r.SetCount(7)"},
        {"float", r, "SetLevel", 2.5f, "r.SetLevel(2.5)"},
        {"string", r, "Open", "Home", "r.Open(Home)"},
        {"bool", r, "SetFlag", false, "r.SetFlag(false)"},
        {"game object", r, "Focus", s->gameObject(), "r.Focus(s)"},
        {"component", r, "Pick", s, "r.Pick(s)"},
        {"game object for a component parameter passes its component", r, "Pick", s->gameObject(), "r.Pick(s)"},
        {"component for a game object parameter passes its object", r, "Focus", s, "r.Focus(s)"},
        {"absent object", r, "Focus", nullptr, "r.Focus(null)"},
        {"a game object target without the method reaches its component", r->gameObject(), "SetCount", 4,
         "r.SetCount(4)"},
        {"enum from code", r, "Feel", Mood::Sleepy, "r.Feel(2)"},
        {"enum by name", r, "Feel", CallArgument::EnumNamed("Cross"), "r.Feel(1)"},
        {"enum by number as text", r, "Feel", CallArgument::EnumNamed("2"), "r.Feel(2)"},
        {"enum by number (an animation event's int)", r, "Feel", CallArgument::EnumNumber(1), "r.Feel(1)"},
        {"enum without names, by number", r, "Count", CallArgument::EnumNamed("1"), "r.Count(1)"},
        {"2-D vector", r, "MoveTo", Vector2(1.5f, -2.0f), "r.MoveTo(1.5, -2)"},
        {"2-D vector by const reference", r, "Aim", Vector2(3.0f, 4.0f), "r.Aim(3, 4)"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Each row starts with an empty journal, so an entry from the row before cannot satisfy
        // it.
        journal.clear();
        CallList list(owner);
        list.AddPersistentCall(PersistentCall::Fixed(tc.target, tc.method, tc.argument));
        Debug::ScopedCapture capture;
        list.Invoke();
        EXPECT_EQ(journal, std::vector<std::string>{tc.expected});
        // A call may reach its method and still log something, so the absence of errors is checked
        // as well.
        EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
    }

    // The engine's own registrations: GameObject.SetActive and Behaviour.SetEnabled.
    CallList list(owner);
    // Neither of these two methods is in the registrations above; the engine supplies them.
    list.AddPersistentCall(PersistentCall::Fixed(s->gameObject(), "SetActive", false));
    list.AddPersistentCall(PersistentCall::Fixed(r, "SetEnabled", false));
    list.Invoke();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(r->enabled());
}

TEST_F(CallListTest, EventArgumentReachesMarkedCallsAndListeners) {
    CallListOf<float> slider(owner);
    // This call takes whatever Invoke is given, 0.75 here, while the fixed call below keeps its
    // own 1.0 whatever the event carries.
    slider.AddPersistentCall(PersistentCall::WithEventArgument(r, "SetLevel"));
    slider.AddPersistentCall(PersistentCall::Fixed(s, "SetLevel", 1.0f));
    slider.AddListener([](float value) { journal.push_back(fmt::format("listener({})", value)); });
    slider.Invoke(0.75f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.SetLevel(0.75)", "s.SetLevel(1)", "listener(0.75)"}));

    CallListOf<bool> toggle(owner);
    toggle.AddPersistentCall(PersistentCall::WithEventArgument(s->gameObject(), "SetActive"));
    toggle.Invoke(false);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // The object is inactive by now, and the call still reaches it. Otherwise an object switched
    // off by an event could not be switched on again by the same event.
    toggle.Invoke(true);
    EXPECT_TRUE(s->gameObject()->activeSelf());

    // The event's value must fit the method; a list without a value has none to give.
    Debug::ScopedCapture capture;
    CallListOf<std::string> text(owner);
    text.AddPersistentCall(PersistentCall::WithEventArgument(r, "SetLevel"));
    // A text event wired to a float method: the mismatch shows up when the event fires, not when
    // the call is added.
    text.Invoke("loud");
    CallList plain(owner);
    plain.AddPersistentCall(PersistentCall::WithEventArgument(r, "SetLevel"));
    plain.Invoke();
    // One error from the text event and one from the list that has no value to pass.
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Text();
    EXPECT_TRUE(capture.Contains("wants the event's argument, but this event has none")) << capture.Text();
}

TEST_F(CallListTest, EnumAndVectorEventsPassTheirValueAndFixedOnesSurviveACopy) {
    CallListOf<Mood> moods(owner);
    moods.AddPersistentCall(PersistentCall::WithEventArgument(r, "Feel"));
    // Calm is 0, so this row also shows that a fixed value of zero is passed on and is not taken
    // for a missing argument.
    moods.AddPersistentCall(PersistentCall::Fixed(s, "Feel", Mood::Calm));
    moods.AddListener([](Mood mood) { journal.push_back(fmt::format("listener({})", static_cast<int>(mood))); });
    // Cross arrives as 1 at the marked call and at the listener, while the fixed call still gets
    // Calm.
    moods.Invoke(Mood::Cross);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Feel(1)", "s.Feel(0)", "listener(1)"}));

    journal.clear();
    CallListOf<Vector2> points(owner);
    points.AddPersistentCall(PersistentCall::WithEventArgument(r, "MoveTo"));
    points.AddPersistentCall(PersistentCall::Fixed(s, "Aim", Vector2(0.25f, 0.5f)));
    points.Invoke(Vector2(7.0f, 8.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"r.MoveTo(7, 8)", "s.Aim(0.25, 0.5)"}));

    // A fixed enum is kept by name (a document writes that name), a vector as its two numbers; copies of
    // the calls call the same way.
    PersistentCall named = PersistentCall::Fixed(r, "Feel", Mood::Sleepy);
    EXPECT_EQ(named.argument, CallArgumentMode::Enum);
    // Names come from EnumNames, so renaming an entry there changes what a stored call has to say.
    EXPECT_EQ(named.enumArgument, "Sleepy");
    PersistentCall number = PersistentCall::Fixed(r, "Count", Unnamed::Second);
    EXPECT_EQ(number.enumArgument, "1") << "an enum without names is kept as its number";
    PersistentCall vector = PersistentCall::Fixed(r, "MoveTo", Vector2(1.0f, 2.0f));
    EXPECT_EQ(vector.argument, CallArgumentMode::Vector2);

    journal.clear();
    CallList copy(owner);
    // Assigning the vector copies the calls once, and copying the list below copies them again;
    // the results must match the originals after both.
    copy.calls = {named, number, vector};
    CallList cloned(copy);
    cloned.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Feel(2)", "r.Count(1)", "r.MoveTo(1, 2)"}));
}

TEST_F(CallListTest, ACallThatDestroysTheListEndsTheInvoke) {
    Holder* holder = GameObject::Create("Holder")->AddComponent<Holder>();
    holder->list.AddPersistentCall(PersistentCall::Fixed(r, "Close"));
    // The second of three calls destroys the list while it is being walked. Invoke must notice
    // this before it touches its own members again, so s.Close and the listener do not run.
    holder->list.AddPersistentCall(PersistentCall::Fixed(holder, "SelfDestruct"));
    holder->list.AddPersistentCall(PersistentCall::Fixed(s, "Close"));
    holder->list.AddListener([] { journal.push_back("listener"); });
    Debug::ScopedCapture capture;
    // The holder is destroyed when this returns, so neither it nor its list may be used in the
    // lines below.
    holder->list.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"r.Close"});
    // Ending early in this way is a normal outcome and logs nothing.
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
}

// ---------------------------------------------------------------- the registry itself

TEST_F(CallListTest, RegistryFindsTheMostDerivedRegistration) {
    // Three objects, one for each level of the hierarchy, get the same three calls by name.
    auto* base = GameObject::Create("base")->AddComponent<Base>();
    auto* derived = GameObject::Create("derived")->AddComponent<Derived>();
    auto* moreDerived = GameObject::Create("more")->AddComponent<MoreDerived>();
    // The casts give the braced list one element type. They also hide the concrete class from
    // Call, which has to find it at run time.
    for (Object* target :
         {static_cast<Object*>(base), static_cast<Object*>(derived), static_cast<Object*>(moreDerived)}) {
        EXPECT_TRUE(MethodRegistry::Call(target, "Hello").ok());
        EXPECT_TRUE(MethodRegistry::Call(target, "Greet").ok());
        EXPECT_TRUE(MethodRegistry::Call(target, "Wave").ok());
    }
    // Hello was registered for Derived first and Greet for Base first, yet the nearest class wins
    // both times. Wave has no entry for Derived, so the search goes on to Base.
    EXPECT_EQ(journal, (std::vector<std::string>{"Base.Hello", "Base.Wave", "Base.Wave",            // base
                                                 "Derived.Hello", "Derived.Hello", "Base.Wave",     // derived
                                                 "Derived.Hello", "Derived.Hello", "Base.Wave"}));  // more derived
    // Registrations belong to a class and its descendants; Receiver is a sibling of Base and does
    // not see them.
    EXPECT_FALSE(MethodRegistry::Has(r, "Hello"));
    EXPECT_EQ(MethodRegistry::TypeName(moreDerived), "MoreDerived");
}

// Calls the registry without a list in between: a failure comes back in the Status, and even an
// exception from the method does not reach the caller.
TEST_F(CallListTest, RegistryCallReportsErrorsAsValues) {
    struct Case {
        const char* what;
        Object* target;
        const char* method;
        CallArgument argument;
        // A part of the message is enough, which leaves the rows free to check only the words that
        // matter for their case.
        const char* error;
    };
    // Kinds must match exactly: an int is not widened to a float, nor taken for an enum. Mood has
    // the values 0 to 2, so "3" and -1 are both refused.
    const Case cases[] = {
        {"unknown name", r, "Nope", {}, "Receiver has no method 'Nope'"},
        {"no target", nullptr, "Close", {}, "no target to call 'Close' on"},
        {"argument to a method without one", r, "Close", 1, "Receiver.Close takes no argument, got an int"},
        {"wrong kind", r, "SetLevel", 1, "Receiver.SetLevel takes a float, got an int"},
        {"object of the wrong type", r, "Pick", owner->transform(), "is not of the type the method takes"},
        {"the method threw", r, "Fail", {}, "Receiver.Fail threw: out of pages"},
        {"an enum name the enum lacks", r, "Feel", CallArgument::EnumNamed("Happy"),
         "Receiver.Feel: the enum has no value 'Happy' (Calm, Cross, Sleepy)"},
        {"an enum number out of range", r, "Feel", CallArgument::EnumNamed("3"),
         "Receiver.Feel: the enum has no value '3'"},
        {"a negative enum number", r, "Feel", CallArgument::EnumNumber(-1), "-1 is not a value of the enum"},
        {"an enum value of another enum type", r, "Feel", Other::Calm, "'Calm' is of another enum type"},
        {"an int for an enum", r, "Feel", 1, "Receiver.Feel takes an enum value, got an int"},
        {"an enum for an int", r, "SetCount", Mood::Calm, "Receiver.SetCount takes an int, got an enum value"},
        {"a float for a 2-D vector", r, "MoveTo", 1.0f, "Receiver.MoveTo takes a 2-D vector, got a float"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        Status status = MethodRegistry::Call(tc.target, tc.method, tc.argument);
        // Fatal, because the line below reads the error text, which only a failed status has.
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find(tc.error), std::string::npos) << status.error();
    }
    // No row got as far as journalling: the bad arguments were refused before the method ran, and
    // Fail throws without writing.
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
