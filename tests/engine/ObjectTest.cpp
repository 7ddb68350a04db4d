// Objects, references, the tree and the queries the singleton bases rely on.
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

// A plain interface with no engine base class, used to check that references and component lookups
// also work through such a type.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int Volume() const = 0;
};

// Speaker is the second base, so reaching it from a Behaviour pointer takes a real cast and not
// just a reinterpretation of the address.
class Radio : public Behaviour, public Speaker {
public:
    int Volume() const override { return 7; }
};

// Has no behaviour of its own. Queries for this type find just the objects a test has set up,
// whatever else exists.
class Marker : public Behaviour {};

// A manager that keeps its first copy, removing later ones as its test case says.
class KeptManager : public Behaviour {
public:
    // Static, so all copies compare themselves with the same reference. It reads as absent once
    // its target is destroyed, which is what lets a later copy take over.
    static inline Ref<KeptManager> shared;
    static inline DuplicateRemoval removal = DuplicateRemoval::Object;
    static inline int setUps = 0;
    void Awake() override {
        // The result is true only for the copy that is kept, so a duplicate waiting to be removed
        // does no set-up. The setUps counter makes that visible to the test.
        if (KeepFirstInstance(shared, this, removal)) ++setUps;
    }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }
    // Describes a scene whose loader creates one marked object per name. The names are captured by
    // value because the loader runs after this function has returned. A build index of -1 marks a
    // scene that is not part of the build.
    static SceneSource EmptyScene(std::string name, int buildIndex, std::vector<std::string> objects = {}) {
        return SceneSource{name, "", buildIndex, [objects](Scene s) {
                               for (auto& o : objects) GameObject::CreateInScene(o, s)->AddComponent<Marker>();
                               return Ok();
                           }};
    }
    VirtualClock clock;
};

TEST_F(ObjectTest, RefReadsAbsentAfterTheFrameEnds) {
    GameObject* go = GameObject::Create("Target");
    Radio* radio = go->AddComponent<Radio>();
    Ref<GameObject> object(go);
    Ref<Radio> component(radio);
    Ref<Speaker> viaInterface(radio);
    EXPECT_EQ(viaInterface->Volume(), 7);

    // Destroy only marks the object: references stay valid until the frame ends, as the checks on
    // both sides of the step show.
    Object::Destroy(go);
    EXPECT_TRUE(object);
    EXPECT_TRUE(component);
    Runtime::Get().StepFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(viaInterface);
    EXPECT_TRUE(viaInterface == nullptr);
    // The reference reads as absent, yet it can still tell that its target was destroyed.
    EXPECT_TRUE(component.WasDestroyed());
}

TEST_F(ObjectTest, DestroyImmediateAndDelayedDestroy) {
    Ref<GameObject> now(GameObject::Create("Now"));
    // Takes effect within the call, so the reference is checked without running a frame.
    Object::DestroyImmediate(now.Get());
    EXPECT_FALSE(now);

    Ref<GameObject> later(GameObject::Create("Later"));
    Object::Destroy(later.Get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s makes 0.6 s and passes it.
    Runtime::Get().StepFor(0.4);
    EXPECT_TRUE(later);
    Runtime::Get().StepFor(0.2);
    EXPECT_FALSE(later);
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // The raw child pointer dangles once the parent is destroyed, so the outcome is read through a
    // reference.
    Ref<GameObject> childRef(child);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
}

TEST_F(ObjectTest, TreePathsSiblingsAndWorldPose) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    // Moves B ahead of A, so the children are B at index 0 and A at index 1, although A was
    // attached first.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->Find("A"), a->transform());
    EXPECT_EQ(GameObject::Find("Root/A"), a);
    // A leading slash allows only a root object to match, and A lies under Root.
    EXPECT_EQ(GameObject::Find("/A"), nullptr);  // not a root
    EXPECT_EQ(a->Path(), "Root/A");

    root->transform()->SetPosition(Vector3(10, 0, 0));
    root->transform()->SetLocalScale(Vector3(2, 2, 2));
    a->transform()->SetLocalPosition(Vector3(1, 0, 0));
    // The parent's scale applies to the child's offset before the parent's position is added: 10 +
    // 2 * 1 = 12.
    EXPECT_FLOAT_EQ(a->transform()->position().x, 12.0f);
    // Reparenting keeps the world position by default.
    a->transform()->SetParent(nullptr);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 12.0f);
    // Keeping the world pose moves the former parent's scale into the object's own: 2 * 1 = 2.
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);

    Debug::ScopedCapture capture;
    root->transform()->SetParent(b->transform());  // b is root's child: refused
    // Accepting this would make a loop in the tree. The refusal leaves Root without a parent and
    // logs one error.
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

TEST_F(ObjectTest, ComponentLookupsInTheTree) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    Radio* radio = child->AddComponent<Radio>();
    EXPECT_EQ(root->GetComponentInChildren<Radio>(), radio);
    EXPECT_EQ(root->GetComponentInChildren<Speaker>(), radio);
    // The search upwards starts at the object itself, so it returns the child's own transform and
    // not Root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
    child->SetActive(false);
    // An inactive object is skipped by default, and the true argument below brings it back into
    // the search.
    EXPECT_EQ(root->GetComponentInChildren<Radio>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Radio>(true), radio);
}

TEST_F(ObjectTest, FindQueriesAndBuildIndexes) {
    SceneManager::RegisterScene(EmptyScene("Shipped", 3, {"InShipped"}));
    SceneManager::RegisterScene(EmptyScene("FromBundle", -1, {"InBundle"}));
    SceneManager::LoadScene("Shipped");
    SceneManager::LoadScene("FromBundle", LoadSceneMode::Additive);
    // Runs a frame so that both scenes are loaded and their objects exist before the queries.
    Runtime::Get().StepFrames(1);

    GameObject* persistent = GameObject::Create("Persistent");
    persistent->AddComponent<Marker>();
    Object::DontDestroyOnLoad(persistent);
    // Created without naming a scene, it lands in Shipped, which stays the active scene after the
    // additive load. That is why it shows up among the build's objects below.
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<Marker>();
    inactive->SetActive(false);
    GameObject* templ = GameObject::CreateTemplate("Template");
    templ->AddComponent<Marker>();

    // InShipped, InBundle and Persistent. The wider query adds Inactive and Template, which makes
    // 5.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);  // active ones only
    auto all = FindObjectsOfTypeAll<Marker>();
    EXPECT_EQ(all.size(), 5u);  // inactive objects and templates too

    // What the singleton look-ups do: keep objects that lie in a scene of the build.
    std::vector<std::string> inBuild;
    // A build index of 0 or more drops InBundle, whose scene has -1, as well as the persistent
    // object and the template.
    for (Marker* m : all)
        if (m->gameObject()->scene().buildIndex() >= 0) inBuild.push_back(m->name());
    // Sorting makes the check independent of the order the query returns. Capitals sort before
    // small letters, so "InShipped" comes before "Inactive".
    std::sort(inBuild.begin(), inBuild.end());
    EXPECT_EQ(inBuild, (std::vector<std::string>{"InShipped", "Inactive"}));

    EXPECT_FALSE(templ->scene().IsValid());
    EXPECT_FALSE(templ->activeInHierarchy());
    // Adding a component to a template does not wake it, so a template never registers itself as a
    // live instance would.
    EXPECT_FALSE(templ->GetComponent<Marker>()->HasAwoken());
    EXPECT_EQ(SceneManager::sceneCount(), 2);  // the persistent scene isn't counted
}

TEST_F(ObjectTest, KeepFirstInstanceKeepsTheFirstCopyAndRemovesLaterOnes) {
    struct Case {
        DuplicateRemoval removal;
        bool laterObjectSurvives;
    };
    for (const Case& c : {Case{DuplicateRemoval::Object, false}, Case{DuplicateRemoval::Component, true}}) {
        // Both cases run in one test, so the objects and the manager's static members are reset
        // here by hand; SetUp runs only once for the two.
        Runtime::Get().Reset();
        KeptManager::shared = {};
        KeptManager::removal = c.removal;
        KeptManager::setUps = 0;

        // Awake runs inside AddComponent, so the shared reference is already set on the next line,
        // with no frame in between.
        Ref<KeptManager> first(GameObject::Create("First")->AddComponent<KeptManager>());
        EXPECT_EQ(KeptManager::shared.Get(), first.Get());
        EXPECT_TRUE(first->gameObject()->scene().IsPersistent());

        GameObject* laterObject = GameObject::Create("Later");
        // The marker shows how far the removal went: it survives when only the duplicate component
        // is removed and goes when the whole object does.
        laterObject->AddComponent<Marker>();
        Ref<GameObject> later(laterObject);
        Ref<KeptManager> copy(laterObject->AddComponent<KeptManager>());
        // The duplicate's removal is complete only after a frame, so laterObject may dangle from
        // here on and the checks go through references.
        Runtime::Get().StepFrames(1);
        EXPECT_FALSE(copy);
        EXPECT_EQ(bool(later), c.laterObjectSurvives);
        if (later) {
            EXPECT_NE(later->GetComponent<Marker>(), nullptr);  // only the manager's component went
        }
        EXPECT_EQ(KeptManager::shared.Get(), first.Get());
        // Still 1, because the duplicate's Awake ran without being kept.
        EXPECT_EQ(KeptManager::setUps, 1);

        // Once the shared copy is gone, the next one to wake takes over.
        Object::Destroy(first->gameObject());
        Runtime::Get().StepFrames(1);
        Ref<KeptManager> next(GameObject::Create("Next")->AddComponent<KeptManager>());
        EXPECT_EQ(KeptManager::shared.Get(), next.Get());
        // One set-up for the first copy and one for its successor; the removed duplicate added
        // none.
        EXPECT_EQ(KeptManager::setUps, 2);
    }
    // The static reference outlives the fixture, so it is emptied to leave nothing behind for
    // another test.
    KeptManager::shared = {};
}

}  // namespace
}  // namespace engine
