// The object dump the scripted driver writes: scenes, objects with their activity, components with
// their fields, references as object paths.
#include <gtest/gtest.h>

#include "platform/serial/ObjectDump.h"
#include "tests/serial/SerialFixture.h"

namespace serialtest {
namespace {

using nlohmann::json;

// Loads a full scene, adds a persistent object and checks the JSON tree that DumpObjectTree builds
// from the running state. The tree goes from scenes to root objects, then to components and
// children, so the test walks down it level by level. A second test covers a runtime without
// scenes.
class ObjectDumpTest : public SerialFixture {};

TEST_F(ObjectDumpTest, DumpsScenesObjectsComponentsAndFields) {
    Scene scene = LoadInline("Full", FullDocument("Full"));
    ASSERT_TRUE(scene.isLoaded());
    GameObject* keeper = GameObject::Create("Keeper");
    // Moves Keeper out of the loaded scene, which is why the dump lists a second, persistent
    // scene.
    Object::DontDestroyOnLoad(keeper);

    json dump = DumpObjectTree();
    EXPECT_EQ(dump["activeScene"], "Full");
    // Stops here on a wrong count, since the entries below are picked by position.
    ASSERT_EQ(dump["scenes"].size(), 2u);
    const json& full = dump["scenes"][0];
    EXPECT_EQ(full["name"], "Full");
    EXPECT_EQ(full["buildIndex"], -1);
    EXPECT_EQ(full["active"], true);
    EXPECT_EQ(full["persistent"], false);
    const json& persistent = dump["scenes"][1];
    EXPECT_EQ(persistent["persistent"], true);
    EXPECT_EQ(persistent["objects"][0]["name"], "Keeper");

    ASSERT_EQ(full["objects"].size(), 1u);
    const json& root = full["objects"][0];
    EXPECT_EQ(root["name"], "Root");
    EXPECT_EQ(root["activeSelf"], true);
    EXPECT_EQ(root["activeInHierarchy"], true);
    ASSERT_EQ(root["components"].size(), 2u);
    EXPECT_EQ(root["components"][0]["type"], "Transform");
    EXPECT_EQ(root["components"][0]["fields"]["localPosition"], json::array({1, 2, 3}));
    const json& sample = root["components"][1];
    EXPECT_EQ(sample["type"], "Sample");
    EXPECT_EQ(sample["enabled"], true);
    EXPECT_EQ(sample["fields"]["title"], "Zorla");
    EXPECT_EQ(sample["fields"]["mood"], "Angry");
    // An object reference is its scene name followed by the object names, joined with slashes.
    EXPECT_EQ(sample["fields"]["target"], "Full/Root/Later");
    // A component reference is the path of its object plus a colon and the type name.
    EXPECT_EQ(sample["fields"]["greeter"], "Full/Root/Child:Greeter");
    // An empty element stays in the list as null, so later elements keep their positions.
    EXPECT_EQ(sample["fields"]["others"], json::array({"Full/Root", nullptr, "Full/Root/Later"}));

    const json& child = root["children"][0];
    EXPECT_EQ(child["name"], "Child");
    EXPECT_EQ(child["activeSelf"], false);
    EXPECT_EQ(child["activeInHierarchy"], false);
    // Index 1, because Transform takes index 0.
    EXPECT_EQ(child["components"][1]["type"], "Greeter");
    EXPECT_EQ(child["components"][1]["enabled"], false);
}

TEST_F(ObjectDumpTest, EmptyRuntimeDumpsNoScenes) {
    json dump = DumpObjectTree();
    EXPECT_TRUE(dump["scenes"].empty());
}

}  // namespace
}  // namespace serialtest
