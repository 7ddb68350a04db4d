// The component life cycle as one ordered log across activation, additive and single scene loads,
// persistence and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

// Components and scene events write to this one list, so the tests can compare their order
// relative to each other.
std::vector<std::string> journal;

void Note(const std::string& line) { journal.push_back(line); }

// Records every life-cycle call as "<object>.<Call>".
class Recorder : public Behaviour {
public:
    // Read in Update, so clearing it takes effect at the component's next Update, which then
    // writes nothing.
    bool wantsUpdate = true;
    bool recordFixed = false;

protected:
    void Awake() override { Note(name() + ".Awake"); }
    void OnEnable() override { Note(name() + ".OnEnable"); }
    void Start() override { Note(name() + ".Start"); }
    void Update() override {
        if (!wantsUpdate) {
            // Done with per-frame calls; a recorder of fixed steps keeps them.
            if (!recordFixed) OptOutOfFrameCalls();
            return;
        }
        Note(name() + ".Update");
    }
    void FixedUpdate() override {
        if (recordFixed) Note(name() + ".FixedUpdate");
    }
    void OnDisable() override { Note(name() + ".OnDisable"); }
    void OnDestroy() override { Note(name() + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(name() + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool focused) override { Note(name() + (focused ? ".Focus" : ".Blur")); }
};

// Has no behaviour of its own. It serves as the second component that must remain when a Recorder
// on the same object is destroyed.
class Quiet : public Behaviour {};

// A scene made of named objects with a Recorder each; "-" before a name makes it inactive.
SceneSource RecordedScene(std::string name, int buildIndex, std::vector<std::string> objects) {
    SceneSource source;
    source.name = name;
    source.buildIndex = buildIndex;
    // Copies the object list, because the engine calls build when the scene loads, long after
    // RecordedScene has returned.
    source.build = [objects](Scene scene) {
        for (const auto& spec : objects) {
            // A spec must not be empty, since front() needs a first character.
            bool inactive = spec.front() == '-';
            GameObject* go = GameObject::CreateInScene(inactive ? spec.substr(1) : spec, scene);
            // The active state is set before the component is added. Awake runs inside
            // AddComponent on an active object, so in the other order "-Sleeper" would wake at
            // once.
            go->SetActive(!inactive);
            go->AddComponent<Recorder>();
        }
        return Ok();
    };
    return source;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        journal.clear();
        SceneManager::sceneLoaded.Add([](Scene s, LoadSceneMode) { Note("sceneLoaded " + s.name()); });
        SceneManager::sceneUnloaded.Add([](Scene s) { Note("sceneUnloaded " + s.name()); });
        // Notes only the second scene passed, the one that has become active.
        SceneManager::activeSceneChanged.Add([](Scene, Scene s) { Note("activeSceneChanged " + s.name()); });
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }
    void Frame() { Runtime::Get().StepFrames(1); }
    // Hands over the lines so far and leaves the journal empty, so each comparison sees only what
    // happened since the last Take. Some tests call it just to discard setup lines.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    VirtualClock clock;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, OrderedLogAcrossActivationLoadsPersistenceAndDestruction) {
    SceneManager::RegisterScene(RecordedScene("First", 0, {"A", "B", "-Sleeper"}));
    SceneManager::RegisterScene(RecordedScene("Extra", -1, {"X"}));
    SceneManager::RegisterScene(RecordedScene("Second", 1, {"C"}));

    // A load takes effect in the next frame: all Awake/OnEnable, then the scene events, then the Starts.
    SceneManager::LoadScene("First");
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "activeSceneChanged First",
                           "sceneLoaded First", "A.Start", "B.Start", "A.Update", "B.Update"}));

    // Awake runs inside AddComponent and SetActive for objects that are active in the hierarchy.
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Log{"Late.Awake", "Late.OnEnable"}));
    GameObject* sleeper = GameObject::Find("First/Sleeper");
    EXPECT_EQ(sleeper, nullptr);  // inactive objects are not found
    // Unlike Find, this search also returns components on inactive objects, so it can reach
    // Sleeper.
    auto all = FindObjectsOfTypeAll<Recorder>();
    Recorder* sleeperRecorder = nullptr;
    for (auto* r : all)
        if (r->name() == "Sleeper") sleeperRecorder = r;
    ASSERT_NE(sleeperRecorder, nullptr);
    sleeperRecorder->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Log{"Sleeper.Awake", "Sleeper.OnEnable"}));
    Frame();
    // All Starts come before the first Update of the frame. Sleeper was created before Late but
    // woke after it, and the calls follow the order of waking.
    EXPECT_EQ(Take(), (Log{"Late.Start", "Sleeper.Start", "A.Update", "B.Update", "Late.Update", "Sleeper.Update"}));

    // Additive load: the first scene stays active.
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(Take(), (Log{"X.Awake", "X.OnEnable", "sceneLoaded Extra", "X.Start", "A.Update", "B.Update",
                           "Late.Update", "Sleeper.Update", "X.Update"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    // A persistent object survives the single load; the old scenes go before the new one wakes.
    Object::DontDestroyOnLoad(late);
    sleeperRecorder->wantsUpdate = false;
    // Silences Late, which survives the load and would otherwise add an Update line to the next
    // log. C does not exist yet, so it keeps its Update.
    for (auto* r : FindObjectsOfType<Recorder>()) r->wantsUpdate = false;
    SceneManager::LoadScene("Second");
    Frame();
    // The scenes go in the order they were loaded, and each one's objects are disabled and
    // destroyed before its sceneUnloaded. Late has no line at all, as moving it out of First
    // spares it.
    EXPECT_EQ(Take(),
              (Log{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "Sleeper.OnDisable", "Sleeper.OnDestroy",
                   "sceneUnloaded First", "X.OnDisable", "X.OnDestroy", "sceneUnloaded Extra", "C.Awake", "C.OnEnable",
                   "activeSceneChanged Second", "sceneLoaded Second", "C.Start", "C.Update"}));
    // The Ref turns false once its object is destroyed, so this guards the uses of the raw pointer
    // below.
    ASSERT_TRUE(Ref<GameObject>(late));
    EXPECT_TRUE(late->scene().IsPersistent());
    EXPECT_EQ(late->scene().buildIndex(), -1);

    // Destroy is deferred to the end of the frame; OnDestroy only for components that woke.
    Ref<GameObject> c = GameObject::Find("C");
    ASSERT_TRUE(c);
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>();
    Object::Destroy(asleep);
    Object::Destroy(c.Get());
    EXPECT_TRUE(c);
    Frame();
    // C still gets its Update in the frame that ends with its destruction. Asleep was inactive and
    // never woke, so it leaves no line.
    EXPECT_EQ(Take(), (Log{"C.Update", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(c);
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("D");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so that activating the object meets a component
    // that is already off.
    r->SetEnabled(false);
    Take();
    go->SetActive(true);
    Frame();
    // Awake needs only an active object; OnEnable and Start also need the component to be enabled,
    // and follow when it is.
    EXPECT_EQ(Take(), (Log{"D.Awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"D.OnEnable", "D.Start", "D.Update"}));
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Log{"D.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("Keeper");
    auto* r = go->AddComponent<Recorder>();
    go->AddComponent<Quiet>();
    Frame();
    Take();
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);  // still there until the frame ends
    // Without this the component, alive until the frame ends, would add an Update line before
    // OnDisable.
    r->wantsUpdate = false;
    Frame();
    EXPECT_EQ(Take(), (Log{"Keeper.OnDisable", "Keeper.OnDestroy"}));
    EXPECT_FALSE(ref);
    Ref<GameObject> keeper(go);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(keeper->GetComponent<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, FixedUpdateRunsAtFiftyHertz) {
    GameObject* go = GameObject::Create("F");
    auto* r = go->AddComponent<Recorder>();
    r->wantsUpdate = false;
    // Also keeps the component from opting out of frame calls when wantsUpdate is false, which
    // would end its fixed steps too.
    r->recordFixed = true;
    Frame();  // Start; the first frame has no elapsed time
    Take();
    // At 50 steps a second a step is 0.02 s, so a frame of 0.1 s must hold five of them.
    Runtime::Get().StepFrames(1, 0.1);
    int fixed = 0;
    for (auto& line : Take()) fixed += line == "F.FixedUpdate";
    EXPECT_EQ(fixed, 5);
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachAwakeComponents) {
    GameObject* go = GameObject::Create("P");
    auto* r = go->AddComponent<Recorder>();
    r->wantsUpdate = false;
    Take();
    Runtime::Get().SendApplicationPause(true);
    Runtime::Get().SendApplicationPause(false);
    Runtime::Get().SendApplicationFocus(false);
    // No frame has run since the component was added, so these calls reach it after Awake without
    // waiting for Start.
    EXPECT_EQ(Take(), (Log{"P.Pause", "P.Resume", "P.Blur"}));
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationUntilAllowed) {
    SceneManager::RegisterScene(RecordedScene("Held", 2, {"H"}));
    auto op = SceneManager::LoadSceneAsync("Held");
    ASSERT_TRUE(op);
    // Set before the first frame runs, so that the load is held from the start.
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) Frame();
    // A held load stays at 0.9 over several frames, and none of the scene's components wake in
    // that time.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Take().empty());
    bool completed = false;
    op->completed.Add([&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    for (auto* r : FindObjectsOfTypeAll<Recorder>()) r->wantsUpdate = false;
    // One frame after permission is given, the scene is active, the operation is done and its
    // completed event has been raised.
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Held");
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedNotLoaded) {
    Debug::ScopedCapture capture;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frame();
    // Each of the two requests logs one error. The frame in between shows that nothing was queued
    // that would log another.
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

TEST_F(LifecycleTest, FailedBuildDropsTheHalfBuiltScene) {
    SceneSource broken;
    broken.name = "Broken";
    broken.build = [](Scene scene) {
        // Adds an object before failing, so that there is something half built to drop.
        GameObject::CreateInScene("Half", scene)->AddComponent<Recorder>();
        return Error("bad document");
    };
    SceneManager::RegisterScene(RecordedScene("Good", 0, {"G"}));
    SceneManager::RegisterScene(broken);
    SceneManager::LoadScene("Good");
    Frame();
    // Discards the lines from loading Good, so the last check looks only at the failed load.
    Take();
    Debug::ScopedCapture capture;
    SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    // The search includes inactive objects, so the one Recorder left is G's and Half's is gone,
    // not just hidden.
    EXPECT_TRUE(FindObjectsOfTypeAll<Recorder>().size() == 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
    // With a start position of 0, rfind can match only at the beginning of the line. No line may
    // start with "Half", so its component did not even get Awake.
    for (auto& line : Take()) EXPECT_EQ(line.rfind("Half", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
