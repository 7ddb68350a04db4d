// The three singleton bases: adoption, duplicates, persistence across scene changes, look-ups that find
// inactive objects, the duplicate error, self-creation and the closed type after a destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/SelfCreationSingleton.h"
#include "framework/Singleton.h"
#include "framework/ZqdSingleton.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Both numbers belong to a Manager type, not to one object, so they add up over the copies of that
// type and still can be read after a copy is gone.
struct HookCounts {
    int init = 0;
    int destroyHook = 0;
};

// Each test uses its own manager type, so the per-type shared state of one test never leaks into another.
template <int N>
class Manager : public ZQD::Singleton<Manager<N>> {
public:
    static inline HookCounts counts;

protected:
    void InternalInit() override { ++counts.init; }
    void InternalOnDestroy() override { ++counts.destroyHook; }
};

// An empty component that only has to be present: it shows whether removing a duplicate touches
// its neighbours on the same object.
class Marker : public Component {};

template <int N>
class Finder : public Singleton<Finder<N>> {};

// The number is part of the type name, which the self-creation test reads back in the host's name,
// "(singleton) Created<1>".
template <int N>
class Created : public SelfCreationSingleton<Created<N>> {};

// A scene in the build list whose single object carries the given components.
SceneSource BuildScene(std::string name, int buildIndex, std::function<void(GameObject*)> fill) {
    // The lambda is kept in the source and runs when the scene is loaded, long after this call has
    // returned, so it captures name and fill by value. The object is called after the scene:
    // "Loading" gives "LoadingManager", and the tests tell copies apart by that name.
    SceneSource source;
    source.name = name;
    source.buildIndex = buildIndex;
    source.build = [name, fill](Scene scene) -> Status {
        fill(GameObject::CreateInScene(name + "Manager", scene));
        return {};
    };
    return source;
}

class SingletonBasesTest : public testsupport::EngineFixture {
protected:
    // Callers look at the result only after one frame has run, so scene loading and the removal of
    // duplicates are judged at the same point in each test.
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        Runtime::Get().StepFrames(1);
    }
};

TEST_F(SingletonBasesTest, InstanceSearchesOnlyBuildScenesAndAgainAfterAnEmptyAnswer) {
    using M = Manager<1>;
    // This first look-up finds nothing. The empty answer must not be remembered, or the look-up
    // after the scene load below would return null as well.
    EXPECT_EQ(M::Instance(), nullptr);

    // A run-time scene has no build index, and a template lies in no scene: neither is adopted by a
    // look-up (inactive, so they never wake and adopt themselves).
    Scene runtimeScene = SceneManager::CreateScene("RuntimeOnly");
    GameObject* loose = GameObject::CreateInScene("Loose", runtimeScene);
    // The object is switched off before the component is added. In the other order the component
    // would wake and could adopt itself, and the look-up would no longer be what is tested.
    loose->SetActive(false);
    loose->AddComponent<M>();
    GameObject::CreateTemplate("Template")->AddComponent<M>();
    EXPECT_EQ(M::Instance(), nullptr);

    // Build index 0 is what makes this copy eligible, in contrast to the run-time scene above. It
    // is inactive too, so only a look-up that includes inactive objects can find it.
    SceneManager::RegisterScene(BuildScene("Loading", 0, [](GameObject* object) {
        object->SetActive(false);
        object->AddComponent<M>()->deactivateOnLoad = true;
    }));
    Load("Loading");
    // Cleared after the load, so the single init counted below comes from the look-up itself.
    M::counts = {};
    M* found = M::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "LoadingManager");
    EXPECT_TRUE(found->isInitialized());
    EXPECT_EQ(M::counts.init, 1);
    EXPECT_FALSE(found->gameObject()->activeSelf());
    // The second look-up has to return the remembered object without running the init hook again,
    // so the count stays at 1.
    EXPECT_EQ(M::Instance(), found);
    EXPECT_EQ(M::counts.init, 1);
}

TEST_F(SingletonBasesTest, PersistentCopyWinsAndALaterCopyLosesOnlyItsComponent) {
    using M = Manager<2>;
    M::counts = {};
    SceneManager::RegisterScene(
        BuildScene("Loading", 0, [](GameObject* object) { object->AddComponent<M>()->dontDestroyOnLoad = true; }));
    // Both copies ask to persist, so the flag cannot decide between them: the one adopted first
    // wins.
    SceneManager::RegisterScene(BuildScene("Home", 1, [](GameObject* object) {
        object->AddComponent<M>()->dontDestroyOnLoad = true;
        object->AddComponent<Marker>();
    }));
    Load("Loading");
    M* kept = M::Instance();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->gameObject()->scene().IsPersistent());
    EXPECT_EQ(M::counts.init, 1);

    // The capture opens after the first scene is up, so the one error counted below can only come
    // from the second load.
    Debug::ScopedCapture log;
    Load("Home");
    EXPECT_EQ(M::Instance(), kept) << "the kept copy survives the scene change";
    EXPECT_EQ(M::counts.init, 1) << "the kept copy is not initialised again";
    EXPECT_EQ(M::counts.destroyHook, 1) << "the removed duplicate still runs its destroy hook";
    EXPECT_EQ(log.CountContaining(LogType::Error, "Another instance of Manager<2> already exist! Destroying self..."),
              1u)
        << log.Text();

    // The host is looked up by name because the component that would lead to it has been removed.
    GameObject* duplicateHost = GameObject::Find("HomeManager");
    ASSERT_NE(duplicateHost, nullptr) << "the duplicate's object stays";
    EXPECT_EQ(duplicateHost->GetComponent<M>(), nullptr);
    EXPECT_NE(duplicateHost->GetComponent<Marker>(), nullptr) << "and so do its other components";
}

TEST_F(SingletonBasesTest, NonPersistentCopyIsReleasedAtTheNextActiveSceneChange) {
    using M = Manager<3>;
    M::counts = {};
    // The persistence flag is not set here, so the first copy goes with its scene and the second
    // has to take its place.
    SceneManager::RegisterScene(BuildScene("First", 0, [](GameObject* object) { object->AddComponent<M>(); }));
    SceneManager::RegisterScene(BuildScene("Second", 1, [](GameObject* object) { object->AddComponent<M>(); }));
    Load("First");
    M* first = M::Instance();
    ASSERT_NE(first, nullptr);

    Debug::ScopedCapture log;
    Load("Second");
    M* second = M::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "SecondManager");
    // One init for each of the two copies. Together with the empty error log this shows that the
    // first had given up its place before the second was judged, and so no duplicate was reported.
    EXPECT_EQ(M::counts.init, 2);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

TEST_F(SingletonBasesTest, ReleasedInstanceFoundAgainIsNotInitialisedAgain) {
    using M = Manager<5>;
    M::counts = {};
    SceneManager::RegisterScene(BuildScene("First", 0, [](GameObject* object) { object->AddComponent<M>(); }));
    Load("First");
    M* first = M::Instance();
    ASSERT_NE(first, nullptr);
    // Only the active scene changes; "First" stays loaded. The instance is therefore released but
    // not destroyed, and the next look-up finds the same object again through its build scene.
    SceneManager::SetActiveScene(SceneManager::CreateScene("Overlay"));
    EXPECT_EQ(M::Instance(), first);
    EXPECT_EQ(M::counts.init, 1);

    // It no longer listens to scene changes, so it stays the shared instance from now on: a copy that
    // wakes later is the duplicate.
    Debug::ScopedCapture log;
    Scene later = SceneManager::CreateScene("Later");
    // A second change of the active scene. If the instance were released again here, the copy
    // added next would be adopted instead of being reported as a duplicate.
    SceneManager::SetActiveScene(later);
    GameObject::CreateInScene("LaterManager", later)->AddComponent<M>();
    EXPECT_EQ(M::Instance(), first);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Another instance of"), 1u) << log.Text();
}

TEST_F(SingletonBasesTest, DestroyedInstanceReadsAsAbsent) {
    using M = Manager<4>;
    SceneManager::RegisterScene(BuildScene("Only", 0, [](GameObject* object) { object->AddComponent<M>(); }));
    Load("Only");
    M* manager = M::Instance();
    ASSERT_NE(manager, nullptr);
    // The destruction is given a frame to complete. After it the look-up must answer null, not the
    // old pointer, and the scene holds no other copy to find.
    Object::Destroy(manager->gameObject());
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(M::Instance(), nullptr);
}

TEST_F(SingletonBasesTest, FindOnlySingletonLogsDuplicatesOncePerLookUp) {
    using F = Finder<1>;
    EXPECT_EQ(F::Instance(), nullptr);
    Debug::ScopedCapture log;
    GameObject::Create("A")->AddComponent<F>();
    GameObject::Create("B")->AddComponent<F>();
    // A third, inactive copy stands beside two active ones. It must not be chosen while an active
    // one exists, in either of the look-ups below.
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<F>();

    F* found = F::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->gameObject(), inactive);
    // Two look-ups have run by now and the error count below is still 1: the remembered answer is
    // returned without a new search and a new message.
    EXPECT_EQ(F::Instance(), found);
    EXPECT_EQ(log.CountContaining(LogType::Error, framework::kSingletonDuplicateError), 1u) << log.Text();
    // Log searches and support notes quote this line as it is, two blanks before the dash included.
    EXPECT_EQ(framework::kSingletonDuplicateError,
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
              "scene might fix it.");
    EXPECT_FALSE(found->gameObject()->scene().IsPersistent()) << "a find-only look-up never keeps an object";

    // Removing the remembered object forces a new search. One active and one inactive copy remain,
    // and that pair must not count as a duplicate.
    Object::Destroy(found->gameObject());
    Runtime::Get().StepFrames(1);
    F* next = F::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->gameObject(), inactive);
    EXPECT_EQ(log.CountContaining(LogType::Error, framework::kSingletonDuplicateError), 1u)
        << "one object left: no second error";
}

TEST_F(SingletonBasesTest, SelfCreationMakesOneHostAndClosesAfterADestruction) {
    using C = Created<1>;
    using Other = Created<2>;
    // The scenes hold a bare object without components, so the look-up finds nothing to adopt and
    // has to make its own host.
    SceneManager::RegisterScene(BuildScene("First", 0, [](GameObject*) {}));
    SceneManager::RegisterScene(BuildScene("Second", 1, [](GameObject*) {}));
    Load("First");

    C* made = C::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Created<1>");
    EXPECT_TRUE(made->gameObject()->scene().IsPersistent());
    Load("Second");
    EXPECT_EQ(C::Instance(), made);
    // The scene change must neither destroy the host nor lead to a second one.
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<C>().size(), 1u);

    Object::Destroy(made->gameObject());
    Runtime::Get().StepFrames(1);
    // A live component of the type exists again, put there by hand, and the look-up still has to
    // answer null. The closed state belongs to the type, as the look-up of Other shows.
    GameObject::Create("Another")->AddComponent<C>();
    EXPECT_EQ(C::Instance(), nullptr) << "closed for the rest of the process";
    EXPECT_NE(Other::Instance(), nullptr) << "other types are unaffected";
}

}  // namespace
