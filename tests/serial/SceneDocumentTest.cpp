// Scene documents: loading every kind of field and reference, the life cycle around a load, saving and
// loading back, broken documents, and the shipped scene list.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/serial/JsonFieldWriter.h"
#include "tests/serial/SerialFixture.h"
#include "tests/support/DeepJson.h"

namespace serialtest {
namespace {

using nlohmann::json;

// The fields of a component as the writer sees them, with every reference left out.
json FieldsWithoutRefs(Component& c) {
    // Every reference the writer asks about becomes the same constant. References in two copies of
    // a scene lead to different objects and may get different ids, so writing them out would make
    // equal copies compare unequal.
    json out = json::object();
    JsonFieldWriter writer(out, [](Object*) { return json("ref"); });
    c.Fields(writer);
    return out;
}

class SceneDocumentTest : public SerialFixture {};

// Follows one Root with its children Child and Later through a load by the scene manager. The
// expected values mirror FullDocument one by one, so a change there has to be made here as well.
TEST_F(SceneDocumentTest, LoadsEveryFieldKindAndResolvesReferencesBothWays) {
    Scene scene = LoadInline("Full", FullDocument("Full"));
    ASSERT_TRUE(scene.isLoaded());
    GameObject* root = RootNamed(scene, "Root");
    ASSERT_NE(root, nullptr);
    GameObject* child = Child(root, "Child");
    GameObject* later = Child(root, "Later");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(later, nullptr);

    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(child->activeSelf());

    auto* s = root->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 7);
    // 9000000000 is beyond the 32-bit range, which ends at 4294967295 even unsigned, so a reader
    // that went through int would lose it.
    EXPECT_EQ(s->big, 9000000000);
    EXPECT_EQ(s->hits, 3u);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_DOUBLE_EQ(s->ratio, 0.25);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->title, "Zorla");
    // Mood has EnumNames and is given as "Angry", while Level has none and is given as the number
    // 1, so both ways of storing an enum are covered.
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->level, Level::High);
    EXPECT_EQ(s->offset, Vector2(1, 2));
    EXPECT_EQ(s->point, Vector3(1, 2, 3));
    EXPECT_EQ(s->extra, Vector4(1, 2, 3, 4));
    // The turn is of unit length already (0.36 + 0.64 = 1), so the exact values can be compared
    // whether or not a reader normalises it.
    EXPECT_EQ(s->turn, Quaternion(0, 0.6f, 0, 0.8f));
    // The text form is "#FF000080": the last pair is the alpha, and hex 80 is 128.
    EXPECT_EQ(s->tint, Color(Color32(255, 0, 0, 128)));
    EXPECT_EQ(s->area, Rect(0, 0, 10, 20));
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->words, (std::vector<std::string>{"a", "b"}));
    // std::vector<bool> hands out proxies instead of bool references, so code that reads elements
    // in place for other vectors cannot serve it.
    EXPECT_EQ(s->bits, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(s->rows.size(), 2u);
    EXPECT_EQ(s->rows[0], (Row{"one", 1, Vector2(1, 1)}));
    // The second row gives only its label. Keys left out are no error, and the members keep their
    // defaults, here count 0 and a default size.
    EXPECT_EQ(s->rows[1], (Row{"two", 0, Vector2()}));
    EXPECT_EQ(s->main, (Row{"main", 5, Vector2()}));
    EXPECT_EQ(s->weights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 1.5f}}));
    EXPECT_EQ(s->named.at("x"), (Row{"ex", 9, Vector2()}));

    // "#3" forward to an object, "#2" (an object) for a Greeter field, "#20" a component through an interface.
    EXPECT_EQ(s->target.Get(), later);
    // The document says "#2", the id of the object Child, and the field takes the Greeter found on
    // that object.
    EXPECT_EQ(s->greeter.Get(), child->GetComponent<Greeter>());
    ASSERT_TRUE(s->anyGreeter);
    EXPECT_EQ(s->anyGreeter->Greeting(), "salaam");
    EXPECT_EQ(s->peer.Get(), later->GetComponent<Sample>());
    EXPECT_EQ(later->GetComponent<Sample>()->peer.Get(), s);  // backward
    // The list is "#1", null, "#3". The null keeps its slot, so the reference after it stays at
    // index 2.
    ASSERT_EQ(s->others.size(), 3u);
    EXPECT_EQ(s->others[0].Get(), root);
    EXPECT_EQ(s->others[1].Get(), nullptr);
    EXPECT_EQ(s->others[2].Get(), later);
    EXPECT_FALSE(child->GetComponent<Greeter>()->enabled());
}

TEST_F(SceneDocumentTest, FieldsAreSetAndDeserializedBeforeAnythingWakes) {
    // The event is shared by the whole process, so listeners from elsewhere are dropped first to
    // keep the log exact.
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneLoaded.Add([](Scene s, LoadSceneMode) { Events().push_back("sceneLoaded " + s.name()); });
    Scene scene = LoadInline("Full", FullDocument("Full"));
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and
    // would leave the listener in place for later tests.
    SceneManager::sceneLoaded.Clear();
    ASSERT_TRUE(scene.isLoaded());
    // Every OnAfterDeserialize (document order) before the first Awake; the inactive child never wakes.
    EXPECT_EQ(Events(), (std::vector<std::string>{"deserialize Root", "deserialize Later", "awake Root", "awake Later",
                                                  "sceneLoaded Full"}));
    auto* s = RootNamed(scene, "Root")->GetComponent<Sample>();
    EXPECT_EQ(s->awakeCalls, 1);
    // speedAtAwake starts at -1 and speed at 0, so 2.5 can only come from an Awake that ran after
    // the document's speed was set.
    EXPECT_FLOAT_EQ(s->speedAtAwake, 2.5f);
    EXPECT_TRUE(s->deserializedBeforeAwake);
}

// Here no scene is being loaded around the objects: the target scene is live already, so the
// loader has to hold back Awake by itself until the fields are set. No frame is run either, so
// Awake must have happened by the time LoadIntoScene returns.
TEST_F(SceneDocumentTest, LoadingIntoALoadedSceneWakesTheObjectsAfterTheirFields) {
    Scene scene = SceneManager::CreateScene("Live");
    auto loaded = SceneDocument::LoadIntoScene(FullDocument("Live"), scene, "live.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The result lists the root objects only. Child and Later are reached through Root.
    ASSERT_EQ(loaded->size(), 1u);
    GameObject* root = loaded->front();
    EXPECT_EQ(root->scene(), scene);
    EXPECT_TRUE(root->activeInHierarchy());
    auto* s = root->GetComponent<Sample>();
    EXPECT_EQ(s->awakeCalls, 1);
    EXPECT_FLOAT_EQ(s->speedAtAwake, 2.5f);
}

// Saves a loaded scene and loads the result into a second one while the first is still alive. With
// both present, a reference that wrongly led back into the original would be a valid pointer, and
// only the comparisons with the copy's own objects reveal it.
TEST_F(SceneDocumentTest, SavedSceneLoadsBackWithEqualFieldsAndReferencesIntoTheNewObjects) {
    Scene original = LoadInline("Full", FullDocument("Full"));
    ASSERT_TRUE(original.isLoaded());
    json saved = SceneDocument::SaveScene(original);
    EXPECT_EQ(saved["scene"], "Full");

    Scene copyScene = SceneManager::CreateScene("Copy");
    auto loaded = SceneDocument::LoadIntoScene(saved, copyScene, "saved.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error() << "\n" << saved.dump(2);

    GameObject* a = RootNamed(original, "Root");
    GameObject* b = RootNamed(copyScene, "Root");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(b->tag(), "Player");
    EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(Child(b, "Child")->activeSelf());
    EXPECT_FALSE(Child(b, "Child")->GetComponent<Greeter>()->enabled());

    auto* sa = a->GetComponent<Sample>();
    auto* sb = b->GetComponent<Sample>();
    ASSERT_NE(sb, nullptr);
    // Plain fields are compared as written JSON, so a field added to Sample::Fields is covered
    // without a new line here. References are all the same constant in that form, which is why
    // they are checked one by one below.
    EXPECT_EQ(FieldsWithoutRefs(*sa), FieldsWithoutRefs(*sb));
    EXPECT_EQ(FieldsWithoutRefs(*Child(a, "Later")->GetComponent<Sample>()),
              FieldsWithoutRefs(*Child(b, "Later")->GetComponent<Sample>()));

    GameObject* laterB = Child(b, "Later");
    EXPECT_EQ(sb->target.Get(), laterB);
    EXPECT_EQ(sb->greeter.Get(), Child(b, "Child")->GetComponent<Greeter>());
    // The field is typed by the interface, so it is cast back to Greeter to compare it with the
    // component found on the copy's child.
    EXPECT_EQ(dynamic_cast<Greeter*>(sb->anyGreeter.Get()), Child(b, "Child")->GetComponent<Greeter>());
    EXPECT_EQ(sb->peer.Get(), laterB->GetComponent<Sample>());
    EXPECT_EQ(laterB->GetComponent<Sample>()->peer.Get(), sb);
    EXPECT_EQ(sb->others[0].Get(), b);
    EXPECT_EQ(sb->others[2].Get(), laterB);
}

// Saves only the tree under Root. Leaf belongs to it, while Outside is in the same scene but not
// in the tree, so the document has no object that a reference to Outside could name.
TEST_F(SceneDocumentTest, SavingGivesIdsAndWritesOutsideReferencesAsNull) {
    Scene scene = SceneManager::CreateScene("Main");
    GameObject* outside = GameObject::CreateInScene("Outside", scene);
    GameObject* root = GameObject::CreateInScene("Root", scene);
    GameObject* leaf = GameObject::CreateInScene("Leaf", scene);
    leaf->transform()->SetParent(root->transform(), false);
    auto* s = root->AddComponent<Sample>();
    auto* leafSample = leaf->AddComponent<Sample>();
    s->target = outside;
    s->peer = leafSample;
    // One reference into the saved tree and one out of it: the second has to become null in place,
    // without being dropped from the list.
    s->others = {Ref<GameObject>(leaf), Ref<GameObject>(outside)};

    json saved = SceneDocument::SaveObject(root);
    EXPECT_EQ(saved["template"], "Root");
    ASSERT_EQ(saved["objects"].size(), 1u);
    const json& rootNode = saved["objects"][0];
    const json& leafNode = rootNode["children"][0];
    // Sample is the only component added to Root, yet it sits at index 1, because entry 0 is one
    // the object had from the start.
    const json& fields = rootNode["components"][1];
    EXPECT_EQ(fields["type"], "Sample");
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_TRUE(fields["others"][1].is_null());
    // An id is a number on its node, but a reference to it is text with a leading "#": id 2 is
    // referred to as "#2".
    EXPECT_EQ(fields["others"][0], "#" + std::to_string(leafNode["id"].get<int>()));
    // The referenced component got an id of its own, distinct from the objects'.
    const json& leafSampleNode = leafNode["components"][1];
    ASSERT_TRUE(leafSampleNode.contains("id"));
    EXPECT_EQ(fields["peer"], "#" + std::to_string(leafSampleNode["id"].get<int>()));
    EXPECT_NE(leafSampleNode["id"], leafNode["id"]);
    EXPECT_NE(leafSampleNode["id"], rootNode["id"]);
    EXPECT_FALSE(rootNode["components"][1].contains("id"));  // nothing refers to the root's Sample

    // And it loads back as a template, with the internal references re-pointed.
    auto loaded = SceneDocument::LoadTemplate(saved, "saved template");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    GameObject* copy = *loaded;
    EXPECT_TRUE(copy->IsTemplate());
    auto* copySample = copy->GetComponent<Sample>();
    EXPECT_EQ(copySample->peer.Get(), Child(copy, "Leaf")->GetComponent<Sample>());
    EXPECT_EQ(copySample->target.Get(), nullptr);
    // Awake belongs to objects living in a scene. A template only has its fields and references
    // filled in.
    EXPECT_EQ(copySample->awakeCalls, 0);
}

// One broken document with the error it must give. The expected text is searched for within the
// message, so it may stop before wording that comes from the JSON parser.
struct BrokenCase {
    const char* label;
    std::string text;      // the file's contents
    std::string expected;  // after "<file>: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.label; }

class BrokenDocumentTest : public SerialFixture, public ::testing::WithParamInterface<BrokenCase> {};

// The innermost object carries a Sample, so a part of the tree that outlived a refused load would
// be found by a search for that type.
std::string NestedScene(int levels) {
    return testsupport::NestedSceneJson(levels, "Broken",
                                        R"({ "name": "Leaf", "components": [ { "type": "Sample" } ] })");
}

// The same as a document built in memory, without the recursion a nested initialiser would copy with.
json NestedSceneDocument(int levels) {
    // Built from the leaf outwards. The leaf counts as a level, so the loop wraps it levels - 1
    // times: for 3 the result is N, N, Leaf.
    json node = {{"name", "Leaf"}};
    for (int i = 1; i < levels; ++i) {
        json parent = json::object();
        parent["name"] = "N";
        parent["children"] = json::array();
        // Moving hands over the subtree built so far without walking it. The emptied node is
        // assigned anew right after.
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    json document = json::object();
    document["objects"] = json::array();
    document["objects"].push_back(std::move(node));
    return document;
}

// The given text is pasted into the component list of Child, the object the expected messages call
// 'Root/Child'. Root has a sound Sample of its own, so a load that failed at the child without
// removing its parent would leave a second Sample behind. Id 1 is taken by Root and id 2 by Child.
std::string WithChild(const std::string& childComponents) {
    return R"({ "scene": "Broken", "objects": [ { "id": 1, "name": "Root",
        "components": [ { "type": "Sample", "title": "root" } ],
        "children": [ { "id": 2, "name": "Child", "components": [ )" +
           childComponents + R"( ] } ] } ] })";
}

// Loads each broken document twice: through the scene manager, where the error can only be seen in
// the log, and directly, where it is returned. A healthy scene stays loaded during the first
// attempt to show that it is left alone.
TEST_P(BrokenDocumentTest, FailedLoadNamesFileAndObjectAndLeavesNothingBehind) {
    const BrokenCase& c = GetParam();
    RegisterInline("Base",
                   json::parse(R"({ "objects": [ { "name": "Keep", "components": [ { "type": "Sample" } ] } ] })"));
    SceneManager::LoadScene("Base");
    Frames(1);
    ASSERT_TRUE(SceneManager::GetSceneByName("Base").isLoaded());
    // Base has logged its own deserialize and awake by now. They are dropped so that any later
    // entry must come from the broken scene.
    Events().clear();

    const auto file = Temp() / "Broken.json";
    WriteText(file, c.text);
    // Registering succeeds even for malformed text. The contents are judged when the scene is
    // loaded.
    ASSERT_TRUE(SceneDocument::RegisterSceneFile(file, -1).ok());

    Debug::ScopedCapture capture;
    // Additive keeps Base loaded beside the attempt, so its single Sample is the known remainder
    // to count against.
    SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    Frames(1);

    EXPECT_TRUE(capture.Contains(file.string() + ": " + c.expected)) << capture.Text();
    EXPECT_FALSE(SceneManager::GetSceneByName("Broken").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Base");
    // Only the base scene's object is left, templates included; nothing of the broken one woke.
    auto all = FindObjectsOfTypeAll<Sample>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "Keep");
    EXPECT_TRUE(Events().empty());

    // The same document through LoadIntoScene returns the error instead.
    Scene scratch = SceneManager::CreateScene("Scratch");
    auto direct = SceneDocument::LoadIntoScene(file, scratch);
    ASSERT_FALSE(direct.ok());
    EXPECT_NE(direct.error().find(c.expected), std::string::npos) << direct.error();
    EXPECT_EQ(scratch.rootCount(), 0);
}

// Labels end up in the test names, so they must be unique and hold only letters, digits or
// underscores. Objects and components share one set of ids: in DuplicateId a Sample claims Root's
// id 1. In WrongReferenceType "#1" is Root, which has no Greeter to offer. The two depth cases
// reach different limits: 100,000 levels stop the text parser at 512, while 30 objects over the
// cap of 200 make about 460 JSON levels, two per object, and so get past the parser to the object
// check.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDocumentTest,
    ::testing::Values(
        BrokenCase{"UnknownType", WithChild(R"({ "type": "Foo" })"),
                   "object 'Root/Child': unknown component type 'Foo'"},
        BrokenCase{"UnknownField", WithChild(R"({ "type": "Sample", "spped": 3 })"),
                   "object 'Root/Child': unknown field 'spped' on 'Sample'"},
        BrokenCase{"UnknownNestedField", WithChild(R"({ "type": "Sample", "rows": [ { "lable": "x" } ] })"),
                   "object 'Root/Child': unknown field 'rows[0].lable' on 'Sample'"},
        BrokenCase{"DanglingReference", WithChild(R"({ "type": "Sample", "target": "#99" })"),
                   "object 'Root/Child': field 'target' on 'Sample': reference '#99' not found"},
        BrokenCase{"WrongValue", WithChild(R"({ "type": "Sample", "count": "many" })"),
                   "object 'Root/Child': field 'count' on 'Sample': expected an integer"},
        BrokenCase{"WrongReferenceType", WithChild(R"({ "type": "Sample", "greeter": "#1" })"),
                   "object 'Root/Child': field 'greeter' on 'Sample': reference '#1' is game object 'Root'"},
        BrokenCase{"DuplicateId", WithChild(R"({ "type": "Sample", "id": 1 })"), "object 'Root/Child': duplicate id 1"},
        BrokenCase{"UnknownObjectKey", R"({ "objects": [ { "name": "Root", "componnets": [] } ] })",
                   "object 'Root': unknown key 'componnets'"},
        BrokenCase{"DisabledTransform", WithChild(R"({ "type": "Transform", "enabled": false })"),
                   "object 'Root/Child': 'Transform' cannot be disabled"},
        BrokenCase{"MalformedJson", R"({ "objects": [ { "name": "Root", )", "malformed JSON"},
        // Building, waking and destroying walk the hierarchy recursively: 11,000 levels ran out of stack.
        BrokenCase{"NestedTooDeepToRead", NestedScene(100'000),
                   "malformed JSON: parse error: nested deeper than 512 levels"},
        BrokenCase{"ObjectsNestedTooDeep", NestedScene(SceneDocument::kMaxObjectDepth + 30),
                   "objects nested deeper than 200 levels under 'N'"}),
    [](const auto& info) { return std::string(info.param.label); });

// Documents built in memory (a bundle's, a tool's) are held to the same depth as files; a real scene at a
// moderate depth loads as ever.
TEST_F(SceneDocumentTest, ObjectsNestedDeeperThanTheCapAreRefusedAndModerateDepthsLoad) {
    Scene scene = SceneManager::CreateScene("Deep");
    // The first depth is the smallest one refused, 201 for the cap of 200. The second is far
    // beyond what a recursive walk of the hierarchy can be expected to survive, so the refusal has
    // to come before one.
    for (int levels : {SceneDocument::kMaxObjectDepth + 1, 20'000}) {
        SCOPED_TRACE(levels);
        auto refused = SceneDocument::LoadIntoScene(NestedSceneDocument(levels), scene, "Deep.json");
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), "Deep.json: objects nested deeper than 200 levels under 'N'");
        EXPECT_EQ(scene.rootCount(), 0);
        EXPECT_TRUE(FindObjectsOfTypeAll<GameObject>().empty()) << "nothing built survives";
    }

    // This one goes through a text file, where 100 objects make some 200 JSON levels and stay
    // below the parser's limit of 512.
    const auto file = Temp() / "Deep.json";
    WriteText(file, NestedScene(100));
    auto loaded = SceneDocument::LoadIntoScene(file, scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_EQ(loaded->size(), 1u);
    GameObject* leaf = loaded->front();
    // 99 steps lead from the outermost of 100 objects to the leaf. The count is asserted before
    // each step, so a tree cut short fails the test instead of asking for a child that isn't
    // there.
    for (int i = 1; i < 100; ++i) {
        ASSERT_EQ(leaf->transform()->childCount(), 1);
        leaf = leaf->transform()->GetChild(0)->gameObject();
    }
    EXPECT_EQ(leaf->name(), "Leaf");
    EXPECT_NE(leaf->GetComponent<Sample>(), nullptr);
    // The cap itself is still allowed; only a depth greater than it is refused.
    auto atTheCap =
        SceneDocument::LoadIntoScene(NestedSceneDocument(SceneDocument::kMaxObjectDepth), scene, "Cap.json");
    EXPECT_TRUE(atTheCap.ok()) << atTheCap.error();
}

TEST_F(SceneDocumentTest, RegisteredFileMustNameItsOwnScene) {
    const auto file = Temp() / "Home.json";
    WriteText(file, R"({ "scene": "Other", "objects": [ { "name": "Canvas" } ] })");
    // The scene is registered as "Home", after the file's name. The differing name inside the
    // document is not noticed until the load.
    ASSERT_TRUE(SceneDocument::RegisterSceneFile(file, 0).ok());
    Debug::ScopedCapture capture;
    SceneManager::LoadScene("Home");
    Frames(1);
    EXPECT_TRUE(capture.Contains("the document names scene 'Other' but is registered as 'Home'")) << capture.Text();
    EXPECT_FALSE(SceneManager::GetSceneByName("Home").IsValid());
    EXPECT_TRUE(FindObjectsOfTypeAll<GameObject>().empty());
}

TEST_F(SceneDocumentTest, MessagesNameShippedFilesFromTheAssetsFolder) {
    // Files below this folder are named in messages from the folder's own name onwards, so the
    // text does not depend on where the temporary folder lies.
    Application::SetStreamingAssetsPath(Temp() / "assets");
    const auto file = Temp() / "assets/scenes/Home.json";
    WriteText(file, R"({ "objects": [ { "name": "Canvas", "children": [ { "name": "Panel",
        "components": [ { "type": "Foo" } ] } ] } ] })");
    auto loaded = SceneDocument::LoadIntoScene(file, SceneManager::CreateScene("Home"));
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "assets/scenes/Home.json: object 'Canvas/Panel': unknown component type 'Foo'");
}

TEST_F(SceneDocumentTest, ShippedSceneListRegistersScenesInOrder) {
    WriteText(Temp() / "build.json", R"(["Splash", "Home"])");
    WriteText(Temp() / "Splash.json", R"({ "scene": "Splash", "objects": [ { "name": "Logo" } ] })");
    WriteText(Temp() / "Home.json", R"({ "scene": "Home", "buildIndex": 1, "objects": [ { "name": "Canvas" } ] })");
    // The position in the list becomes the build index: Splash gets 0 and Home gets 1, the number
    // Home's document states too.
    ASSERT_TRUE(RegisterShippedScenes(Temp()).ok());
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

    SceneManager::LoadScene(1);
    Frames(1);
    Scene home = SceneManager::GetActiveScene();
    EXPECT_EQ(home.name(), "Home");
    EXPECT_EQ(home.buildIndex(), 1);
    ASSERT_EQ(home.rootCount(), 1);
    EXPECT_EQ(home.GetRootGameObjects()[0]->name(), "Canvas");
}

// A missing file makes the whole call report an error, but the scenes listed after it are still
// registered.
TEST_F(SceneDocumentTest, ShippedSceneListWithAMissingFileRegistersTheRest) {
    WriteText(Temp() / "build.json", R"(["Splash", "Gone", "Home"])");
    WriteText(Temp() / "Splash.json", R"({ "objects": [] })");
    WriteText(Temp() / "Home.json", R"({ "objects": [] })");
    Debug::ScopedCapture capture;
    Status status = RegisterShippedScenes(Temp());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("Gone.json"), std::string::npos) << status.error();
    EXPECT_TRUE(SceneManager::HasScene("Splash"));
    EXPECT_TRUE(SceneManager::HasScene("Home"));
    // Home is third in the list and keeps index 2. The entry that could not be registered still
    // uses up index 1, so the indices after it don't shift.
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");

    // A folder without a scene list is an error as well, not an empty list.
    EXPECT_FALSE(RegisterShippedScenes(Temp() / "nowhere").ok());
}

}  // namespace
}  // namespace serialtest
