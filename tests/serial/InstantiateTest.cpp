// Instantiate: deep copies with references re-pointed inside the copy, kept outside it, woken at once.
#include <gtest/gtest.h>

#include "platform/engine/CallList.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"
#include "tests/serial/SerialFixture.h"

namespace serialtest {
namespace {

// Runs Instantiate on a small live hierarchy and checks what the copy shares with its original and
// what it owns. SetUp builds Enemy with the children Eye and Legs, plus an Outside object and a
// Prefab template that Enemy's Sample refers to. The tests then cover reference re-pointing, wake
// order, placement, the component overload, failures and copying from a template. Unlisted is a
// component that is never registered, used to show what a copy does with a type the registry
// cannot name.
class Unlisted : public Component {};

class InstantiateTest : public SerialFixture {
protected:
    // The objects are made in the new scene first and Sample's fields are filled in last, because
    // target, greeter and others need Eye, Greeter and Legs to exist. The values differ from one
    // another so that a field copied into the wrong place shows up.
    void SetUp() override {
        SerialFixture::SetUp();
        scene = SceneManager::CreateScene("Main");
        outside = GameObject::Create("Outside");
        outsideSample = outside->AddComponent<Sample>();
        prefab = GameObject::CreateTemplate("Prefab");

        // Enemy (Sample) / Eye (Greeter), Enemy / Legs
        enemy = GameObject::Create("Enemy");
        enemy->SetLayer(3);
        enemy->SetTag("Foe");
        enemy->transform()->SetLocalPosition(Vector3(1, 2, 0));
        sample = enemy->AddComponent<Sample>();
        eye = GameObject::Create("Eye");
        eye->transform()->SetParent(enemy->transform(), false);
        // Set after parenting, so it is relative to Enemy: Eye's world position is (1, 2, 0) + (0,
        // 1, 0) = (1, 3, 0).
        eye->transform()->SetLocalPosition(Vector3(0, 1, 0));
        greeter = eye->AddComponent<Greeter>();
        greeter->greeting = "boo";
        // A disabled component and an inactive Legs object are part of the original so that the
        // tests can see both states carried over.
        greeter->SetEnabled(false);
        legs = GameObject::Create("Legs");
        legs->transform()->SetParent(enemy->transform(), false);
        legs->SetActive(false);

        sample->speed = 4;
        sample->title = "enemy";
        sample->rows = {Row{"r", 2, Vector2(1, 2)}};
        sample->named = {{"k", Row{"v", 1, Vector2()}}};
        sample->target = eye;
        sample->greeter = greeter;
        sample->anyGreeter = greeter;
        sample->peer = outsideSample;
        sample->prefab = prefab;
        // One list mixes the copied root, an object outside it and a copied child, so each element
        // has to be judged on its own.
        sample->others = {Ref<GameObject>(enemy), Ref<GameObject>(outside), Ref<GameObject>(legs)};
        // Drops whatever was recorded while building the original, so the event list compared
        // later begins with the copy.
        Events().clear();
    }

    Scene scene;
    GameObject* outside = nullptr;
    Sample* outsideSample = nullptr;
    GameObject* prefab = nullptr;
    GameObject* enemy = nullptr;
    Sample* sample = nullptr;
    GameObject* eye = nullptr;
    Greeter* greeter = nullptr;
    GameObject* legs = nullptr;
};

TEST_F(InstantiateTest, CopyRepointsInternalReferencesKeepsExternalOnesAndWakesAtOnce) {
    GameObject* copy = Instantiate(enemy);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, enemy);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->scene(), scene);
    // Enemy was a root, so its copy is a root of the same scene.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->tag(), "Foe");
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 0));

    GameObject* copyEye = Child(copy, "Eye");
    GameObject* copyLegs = Child(copy, "Legs");
    ASSERT_NE(copyEye, nullptr);
    ASSERT_NE(copyLegs, nullptr);
    EXPECT_NE(copyEye, eye);
    EXPECT_EQ(copyEye->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(copyLegs->activeSelf());

    auto* s = copy->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title, "enemy");
    EXPECT_EQ(s->rows, sample->rows);
    EXPECT_EQ(s->named, sample->named);
    // Inside the copy: re-pointed, including a list element and component and interface references.
    EXPECT_EQ(s->target.Get(), copyEye);
    // The expected component is found through the copied Eye, not through the reference under
    // test, so the checks below do not prove themselves.
    auto* copyGreeter = copyEye->GetComponent<Greeter>();
    ASSERT_NE(copyGreeter, nullptr);
    EXPECT_EQ(copyGreeter->greeting, "boo");
    EXPECT_FALSE(copyGreeter->enabled());
    EXPECT_EQ(s->greeter.Get(), copyGreeter);
    EXPECT_EQ(dynamic_cast<Greeter*>(s->anyGreeter.Get()), copyGreeter);
    ASSERT_EQ(s->others.size(), 3u);
    EXPECT_EQ(s->others[0].Get(), copy);
    EXPECT_EQ(s->others[2].Get(), copyLegs);
    // Outside the copy: kept.
    EXPECT_EQ(s->peer.Get(), outsideSample);
    EXPECT_EQ(s->others[1].Get(), outside);
    EXPECT_EQ(s->prefab.Get(), prefab);

    // Woke inside the call, with its fields already set.
    EXPECT_EQ(s->awakeCalls, 1);
    // Speed is noted during awake; 4 here means the fields were filled in before the callback ran,
    // not afterwards.
    EXPECT_FLOAT_EQ(s->speedAtAwake, 4.0f);
    EXPECT_TRUE(s->deserializedBeforeAwake);
    // Both events already carry the "(Clone)" name, so the rename comes before the callbacks, and
    // deserialize comes before awake.
    EXPECT_EQ(Events(), (std::vector<std::string>{"deserialize Enemy(Clone)", "awake Enemy(Clone)"}));

    // The original is untouched.
    EXPECT_EQ(sample->target.Get(), eye);
    EXPECT_EQ(sample->others[0].Get(), enemy);
    EXPECT_EQ(enemy->name(), "Enemy");
}

TEST_F(InstantiateTest, InactiveOriginalGivesASleepingCopy) {
    // The copy takes over activeSelf = false. Awake is therefore put off until SetActive(true),
    // and then runs once.
    enemy->SetActive(false);
    GameObject* copy = Instantiate(enemy);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    auto* s = copy->GetComponent<Sample>();
    EXPECT_EQ(s->awakeCalls, 0);
    copy->SetActive(true);
    EXPECT_EQ(s->awakeCalls, 1);
}

TEST_F(InstantiateTest, PlacementUnderAParentAndAtAPose) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalPosition(Vector3(10, 0, 0));

    // Without the flag the local values are kept: local (1, 2, 0) under a holder at (10, 0, 0)
    // puts the copy at world (11, 2, 0).
    GameObject* local = Instantiate(enemy, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(local->GetComponent<Sample>()->awakeCalls, 1);

    // With true the world pose is kept instead: the copy stays at world (1, 2, 0), so its local
    // position has to become (-9, 2, 0). The comparison has a tolerance because the position goes
    // through the parent's transform and back.
    GameObject* world = Instantiate(enemy, holder->transform(), true);
    EXPECT_TRUE(Vector3::Distance(world->transform()->position(), Vector3(1, 2, 0)) < 1e-5f);

    // The given pose is in world space even when a parent is passed; here the local position works
    // out as (-5, 6, 7).
    GameObject* posed = Instantiate(enemy, Vector3(5, 6, 7), Quaternion::Identity(), holder->transform());
    EXPECT_TRUE(Vector3::Distance(posed->transform()->position(), Vector3(5, 6, 7)) < 1e-5f);
    EXPECT_EQ(posed->transform()->parent(), holder->transform());

    // A child copied on its own keeps its world pose as a new root.
    GameObject* eyeCopy = Instantiate(eye);
    EXPECT_EQ(eyeCopy->transform()->parent(), nullptr);
    // Eye is at world (1, 3, 0). A copy that merely kept the local value would land at (0, 1, 0).
    EXPECT_TRUE(Vector3::Distance(eyeCopy->transform()->position(), eye->transform()->position()) < 1e-5f);
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
    // Passing a component copies its whole game object and hands back the matching component, so
    // the caller need not look it up.
    Greeter* copyGreeter = Instantiate(greeter);
    ASSERT_NE(copyGreeter, nullptr);
    EXPECT_NE(copyGreeter, greeter);
    EXPECT_EQ(copyGreeter->gameObject()->name(), "Eye(Clone)");
    EXPECT_EQ(copyGreeter->greeting, "boo");

    Sample* copySample = Instantiate(sample, Vector3(0, 0, 5), Quaternion::Identity());
    ASSERT_NE(copySample, nullptr);
    EXPECT_EQ(copySample->gameObject()->name(), "Enemy(Clone)");
    // The children come along too, since target resolves to an Eye below the new object.
    EXPECT_EQ(copySample->target.Get(), Child(copySample->gameObject(), "Eye"));
}

TEST_F(InstantiateTest, CopyOfACopyIsIndependent) {
    GameObject* first = Instantiate(enemy);
    GameObject* second = Instantiate(first);
    // The suffix is added to the current name each time; an existing "(Clone)" is not replaced.
    EXPECT_EQ(second->name(), "Enemy(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Sample>()->target.Get(), Child(second, "Eye"));
    // If any reference in the second copy still led into the first, it would read as null after
    // this.
    Object::DestroyImmediate(first);
    EXPECT_EQ(second->GetComponent<Sample>()->target.Get(), Child(second, "Eye"));
    EXPECT_EQ(second->GetComponent<Sample>()->peer.Get(), outsideSample);
}

TEST_F(InstantiateTest, UnregisteredComponentIsLeftOutAndReportedOnce) {
    enemy->AddComponent<Unlisted>();
    Debug::ScopedCapture capture;
    GameObject* copy = Instantiate(enemy);
    // The second copy meets the same unregistered type again and must stay silent, which keeps the
    // count below at 1.
    Instantiate(enemy);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(copy->GetComponent<Sample>(), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
}

TEST_F(InstantiateTest, NullOrDestroyedOriginalGivesNull) {
    Debug::ScopedCapture capture;
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    // Destroying the object takes its Sample with it, and that Sample is what peer refers to. The
    // copy still succeeds and reads the dead target as null.
    Object::DestroyImmediate(outside);
    EXPECT_EQ(Instantiate(enemy)->GetComponent<Sample>()->peer.Get(), nullptr);  // the outside target is gone
    EXPECT_EQ(capture.ErrorCount(), 1u);
}

TEST_F(InstantiateTest, TemplateCopyIsLiveWhileTheTemplateSleeps) {
    // Reuses the object list of the shared full document, wrapped in a template header instead of
    // a scene one.
    const nlohmann::json document = {{"template", "T"}, {"objects", FullDocument("x")["objects"]}};
    auto loaded = SceneDocument::LoadTemplate(document, "T.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    GameObject* tmpl = *loaded;
    EXPECT_EQ(tmpl->GetComponent<Sample>()->awakeCalls, 0);

    GameObject* live = Instantiate(tmpl);
    // The template state is not copied: the new object is live and awake although its source
    // sleeps.
    EXPECT_FALSE(live->IsTemplate());
    EXPECT_TRUE(live->activeInHierarchy());
    auto* s = live->GetComponent<Sample>();
    EXPECT_EQ(s->awakeCalls, 1);
    EXPECT_EQ(s->target.Get(), Child(live, "Later"));
    // Later points back at the root's Sample while the root points at Later, so references are
    // re-pointed both up and down the hierarchy.
    EXPECT_EQ(Child(live, "Later")->GetComponent<Sample>()->peer.Get(), s);
    EXPECT_EQ(tmpl->GetComponent<Sample>()->awakeCalls, 0);
    EXPECT_TRUE(tmpl->IsTemplate());
}

}  // namespace
}  // namespace serialtest

namespace serialtest {
namespace {

// A button-like component whose scene-wired calls may carry no argument: a document leaves "arg" out for
// those, and a copy must read it as absent, not as a field mismatch.
class Clicker : public Behaviour {
public:
    CallList onClick{this};
    void Fields(FieldVisitor& v) override {
        // Without the base call, whatever Behaviour itself visits would be missing from a copy.
        Behaviour::Fields(v);
        v.Field("onClick", onClick);
    }
};

TEST_F(InstantiateTest, CallsWithoutAnArgumentCopyCleanly) {
    // Needed before copying, because an unregistered component would be left out of the copy.
    ComponentRegistry::Register<Clicker>("Clicker");
    GameObject* button = GameObject::CreateTemplate("Button");
    Clicker* clicker = button->AddComponent<Clicker>();
    PersistentCall plain;
    // The call targets the component that holds it, which makes this a reference inside the copied
    // object.
    plain.target = Ref<Object>(clicker);
    plain.method = "Close";
    clicker->onClick.AddPersistentCall(plain);
    // Starts as a duplicate of the first call and adds a string argument, so the list holds one
    // call without an argument and one with.
    PersistentCall withText = plain;
    withText.argument = CallArgumentMode::String;
    withText.stringArgument = "now";
    clicker->onClick.AddPersistentCall(withText);

    Debug::ScopedCapture log;
    GameObject* copy = Instantiate(button);
    ASSERT_NE(copy, nullptr);
    // Not limited to errors, so a mere warning about the absent argument would fail the test too.
    EXPECT_EQ(log.Count(), 0u) << log.Text();
    Clicker* copied = copy->GetComponent<Clicker>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->onClick.PersistentCallCount(), 2u);
}

}  // namespace
}  // namespace serialtest
