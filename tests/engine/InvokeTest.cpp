// Delayed calls by name (Invoke, InvokeRepeating, CancelInvoke, IsInvoking): one table of rules, each row run
// on two fresh components "a" and "b" on a 0.1 s virtual frame. Delays stay off the frame grid (0.15, not 0.1)
// so no row depends on rounding at a boundary.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Shared by both components so that one list shows the order of their calls; SetUp empties it for
// each row.
std::vector<std::string> journal;

class Caller : public ScriptBehaviour {
public:
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    // Schedules a call with no delay from inside a call.
    void Chain() {
        Note("Chain");
        // The call is due at once, yet it must wait for the next frame: Chain in frame 2 gives
        // Ping in frame 3.
        Invoke("Ping", 0.0f);
    }
    // Repeats twice, then cancels its own repetition from inside.
    void Twice() {
        Note("Twice");
        if (++twiceCalls == 2) CancelInvoke("Twice");
    }
    // Registered like the others but takes an argument, so that the last row can show that Invoke
    // refuses it.
    void Take(int) {}

    int twiceCalls = 0;

private:
    void Note(const std::string& method) {
        // Builds lines such as "a.Ping@4": object, method and the frame the call ran in.
        journal.push_back(name() + "." + method + "@" + std::to_string(Time::frameCount()));
    }
};

// The registration style components use in their own .cpp files.
const bool registered = MethodRegistry::Register<Caller>("Ping", &Caller::Ping) &&
                        MethodRegistry::Register<Caller>("Pong", &Caller::Pong) &&
                        MethodRegistry::Register<Caller>("Chain", &Caller::Chain) &&
                        MethodRegistry::Register<Caller>("Twice", &Caller::Twice) &&
                        MethodRegistry::Register<Caller>("Take", &Caller::Take);

// The pointers don't own the components. One row destroys a, so a must not be used after the frame
// in which it goes.
struct World {
    Caller* a;
    Caller* b;
    std::function<void(int)> step;  // runs frames of 0.1 s
};

struct Rule {
    const char* rule;
    // Frame 1 (time 0) has run when act starts; frame n then runs at time (n - 1) * 0.1.
    std::function<void(World&)> act;
    std::vector<std::string> calls;  // the journal afterwards
    // Number of errors the row must log, as counted by the capture in Holds. The default of 0
    // makes an unexpected error fail the row.
    int errorLines = 0;
};

// GoogleTest picks this up to show the rule's sentence in place of the raw bytes of the struct.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.rule; }

const Rule kRules[] = {
    {"each Invoke schedules one call, so a second Invoke of a name schedules a second call",
     [](World& w) {
         w.a->Invoke("Ping", 0.25f);
         w.a->Invoke("Ping", 0.25f);
         EXPECT_TRUE(w.a->IsInvoking("Ping"));
         // Frame 3 runs at 0.2, too early for 0.25; frame 4 at 0.3 is the first that is late
         // enough, so both calls land there.
         w.step(5);
         EXPECT_FALSE(w.a->IsInvoking("Ping"));
     },
     {"a.Ping@4", "a.Ping@4"}},
    {"delays count scaled time",
     [](World& w) {
         Time::SetTimeScale(0.5f);
         w.a->Invoke("Ping", 0.22f);
         // The wait is given in unscaled seconds: 0.22 at half speed takes 0.44. Each frame adds
         // 0.05 scaled seconds, so frame 5 is at 0.20 and frame 6, at 0.25, makes the call.
         EXPECT_NEAR(InvokeScheduler::Instance().SecondsUntilDue(), 0.22 / 0.5, 1e-6);
         w.step(8);
     },
     {"a.Ping@6"}},
    {"with time frozen nothing comes due",
     [](World& w) {
         Time::SetTimeScale(0.0f);
         w.a->Invoke("Ping", 0.05f);
         // No amount of real time brings the call due while the scale is 0, but it stays pending.
         EXPECT_EQ(InvokeScheduler::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());
         w.step(10);
         EXPECT_TRUE(w.a->IsInvoking("Ping"));
     },
     {}},
    {"calls due in the same frame run in due order, ties in scheduling order",
     [](World& w) {
         // All three come due in frame 3, at 0.2. Ping was scheduled second but is due first, at
         // 0.12; the two calls due at 0.15 keep the order in which they were made.
         w.b->Invoke("Pong", 0.15f);
         w.a->Invoke("Ping", 0.12f);
         w.a->Invoke("Pong", 0.15f);
         w.step(3);
     },
     {"a.Ping@3", "b.Pong@3", "a.Pong@3"}},
    {"CancelInvoke(name) drops every pending call of that name on that component, not others'",
     [](World& w) {
         w.a->Invoke("Ping", 0.15f);
         w.a->Invoke("Ping", 0.35f);
         w.a->Invoke("Pong", 0.15f);
         w.b->Invoke("Ping", 0.15f);
         w.a->CancelInvoke("Ping");
         EXPECT_FALSE(w.a->IsInvoking("Ping"));
         EXPECT_TRUE(w.a->IsInvoking("Pong"));
         EXPECT_TRUE(w.b->IsInvoking("Ping"));
         // Runs frames 2 to 6. The call at 0.35 would have come in frame 5, so a survivor would
         // show in the journal.
         w.step(5);
     },
     {"a.Pong@3", "b.Ping@3"}},
    {"CancelInvoke() drops all of that component's calls",
     [](World& w) {
         w.a->Invoke("Ping", 0.15f);
         w.a->InvokeRepeating("Pong", 0.15f, 0.1f);
         w.b->Invoke("Pong", 0.15f);
         w.a->CancelInvoke();
         EXPECT_FALSE(w.a->IsInvoking());
         EXPECT_TRUE(w.b->IsInvoking());
         w.step(5);
     },
     {"b.Pong@3"}},
    {"runs on a disabled component",
     [](World& w) {
         w.a->SetEnabled(false);
         w.a->Invoke("Ping", 0.15f);
         w.step(3);
     },
     {"a.Ping@3"}},
    {"runs on an inactive object",
     [](World& w) {
         w.a->Invoke("Ping", 0.15f);
         w.a->gameObject()->SetActive(false);
         w.step(3);
     },
     {"a.Ping@3"}},
    {"a destroyed component's calls are dropped",
     [](World& w) {
         w.a->Invoke("Ping", 0.25f);
         w.a->InvokeRepeating("Pong", 0.25f, 0.1f);
         w.b->Invoke("Ping", 0.25f);
         // The component goes at the end of frame 2, before its calls are due at 0.25.
         Object::Destroy(w.a);  // at the end of the next frame
         w.step(6);
         // Shows that the calls left the scheduler, the repeating one included, and were not
         // merely skipped when due.
         EXPECT_EQ(InvokeScheduler::Instance().PendingCount(), 0u);
     },
     {"b.Ping@4"}},
    {"InvokeRepeating repeats at its rate until cancelled",
     [](World& w) {
         w.a->InvokeRepeating("Ping", 0.15f, 0.3f);
         w.step(9);  // due at 0.15, 0.45, 0.75
         w.a->CancelInvoke("Ping");
         // The next repeat, at 1.05, would fall in frame 12. These steps run frames 11 to 16, so a
         // failed cancel would add a line.
         w.step(6);
     },
     {"a.Ping@3", "a.Ping@6", "a.Ping@9"}},
    {"a repeating call can cancel itself from inside",
     [](World& w) {
         w.a->InvokeRepeating("Twice", 0.0f, 0.1f);
         w.step(6);
         // The cancel comes while the call itself is running, so the scheduler must not put the
         // repetition back once the method returns.
         EXPECT_FALSE(w.a->IsInvoking("Twice"));
     },
     {"a.Twice@2", "a.Twice@3"}},
    {"a call scheduled from inside a call with delay 0 runs in the next frame",
     [](World& w) {
         w.a->Invoke("Chain", 0.0f);
         w.step(3);
     },
     {"a.Chain@2", "a.Ping@3"}},
    {"InvokeRepeating with a rate of 0 or less logs and schedules nothing",
     [](World& w) {
         w.a->InvokeRepeating("Ping", 0.1f, 0.0f);
         w.a->InvokeRepeating("Ping", 0.1f, -1.0f);
         EXPECT_FALSE(w.a->IsInvoking());
         w.step(3);
     },
     {},
     2},
    {"an unknown name, or a method that takes an argument, logs and schedules nothing",
     [](World& w) {
         // This inner capture is for the texts. The one in Holds also receives the lines, which is
         // why the row still expects two errors.
         Debug::ScopedCapture capture;
         w.a->Invoke("Nope", 0.1f);
         w.a->InvokeRepeating("Take", 0.1f, 1.0f);
         EXPECT_TRUE(capture.Contains("Trying to Invoke method: Caller.Nope couldn't be called.")) << capture.Text();
         EXPECT_TRUE(capture.Contains("Trying to Invoke method: Caller.Take couldn't be called.")) << capture.Text();
         EXPECT_FALSE(w.a->IsInvoking());
         EXPECT_EQ(InvokeScheduler::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());
         w.step(3);
     },
     {},
     2},
};

class InvokeRuleTest : public ::testing::TestWithParam<Rule> {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        journal.clear();
        // Runs frame 1 at time 0 before Holds creates the components, so a row's own steps begin
        // with frame 2.
        Runtime::Get().StepFrames(1, 0.1);
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The clock is a member of the fixture, so the engine must let go of it before the fixture
        // is destroyed.
        SetActiveClock(nullptr);
    }

    VirtualClock clock;
};

TEST_P(InvokeRuleTest, Holds) {
    const Rule& rule = GetParam();
    ASSERT_TRUE(registered);
    World world{GameObject::Create("a")->AddComponent<Caller>(), GameObject::Create("b")->AddComponent<Caller>(),
                [](int frames) { Runtime::Get().StepFrames(frames, 0.1); }};
    // Opened before act so that errors logged while scheduling count as well as those logged in
    // later frames.
    Debug::ScopedCapture capture;
    rule.act(world);
    EXPECT_EQ(journal, rule.calls);
    EXPECT_EQ(capture.ErrorCount(), static_cast<std::size_t>(rule.errorLines)) << capture.Text();
}

// Turns a rule into a test name, which may hold only letters and digits here and must be unique.
// Other characters start a new capitalised word, but an apostrophe is just dropped: "a destroyed
// component's calls are dropped" becomes ADestroyedComponentsCallsAreDropped.
std::string RuleName(const ::testing::TestParamInfo<Rule>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.rule; *p; ++p) {
        // The cast matters because isalnum and toupper are undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else if (*p != '\'') {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, InvokeRuleTest, ::testing::ValuesIn(kRules), RuleName);

}  // namespace
}  // namespace engine
