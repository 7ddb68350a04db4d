// Resources: templates loaded once into sleeping template objects, "@path" references both ways, the
// loader table, failures that log once, and resolvers that answer ahead of the shipped files.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"
#include "tests/serial/SerialFixture.h"

namespace serialtest {
namespace {

using nlohmann::json;

// Exercises the Resources cache against files written to a temporary folder, including custom
// loaders and resolvers that answer before the files. A path names a file below "resources"
// without its extension, and repeated loads are expected to give the same pointer. The tests
// follow an asset through loading, copying, saving by path, failing, unloading and resetting.
// TextAsset is a minimal Object that holds a string; it serves both as the product of a registered
// loader and as something a resolver can hand out.
class TextAsset : public Object {
public:
    explicit TextAsset(std::string text) : Object("TextAsset"), text(std::move(text)) {}
    std::string text;
};

class ResourcesTest : public SerialFixture {
protected:
    // Points the asset root at the temporary folder and puts one template there, so
    // resources/Popups/Quit.json loads as "Popups/Quit". Its Sample refers to the child with id 2,
    // which gives the tests an internal reference to follow.
    void SetUp() override {
        SerialFixture::SetUp();
        Application::SetStreamingAssetsPath(Temp());
        WriteText(Temp() / "resources/Popups/Quit.json", R"({ "template": "Quit", "objects": [
            { "name": "QuitPopup", "components": [ { "type": "Sample", "title": "bye", "target": "#2" } ],
              "children": [ { "id": 2, "name": "Button" } ] } ] })");
    }
};

TEST_F(ResourcesTest, TemplateLoadsOnceAsleepAndOnlyFindObjectsOfTypeAllSeesIt) {
    GameObject* popup = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsTemplate());
    EXPECT_EQ(popup->name(), "QuitPopup");
    EXPECT_EQ(Resources::Load<GameObject>("Popups/Quit"), popup);
    // A leading slash and a doubled one are normalised away, so this finds the same cache entry
    // and not a second copy.
    EXPECT_EQ(Resources::Load<GameObject>("/Popups//Quit"), popup);

    // Asking for a component type looks on the template's root and returns that component; with no
    // such component there, as for Greeter below, the result is null.
    auto* s = Resources::Load<Sample>("Popups/Quit");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject(), popup);
    EXPECT_EQ(s->title, "bye");
    EXPECT_EQ(s->target.Get(), Child(popup, "Button"));
    EXPECT_TRUE(s->deserialized);
    EXPECT_EQ(s->awakeCalls, 0);
    EXPECT_EQ(Resources::Load<Greeter>("Popups/Quit"), nullptr);

    auto all = FindObjectsOfTypeAll<Sample>();
    EXPECT_NE(std::find(all.begin(), all.end(), s), all.end());
    // Passing true widens the search to inactive objects, yet the template still stays out of it.
    auto active = FindObjectsOfType<Sample>(true);
    EXPECT_EQ(std::find(active.begin(), active.end(), s), active.end());

    EXPECT_EQ(Resources::PathOf(popup), "Popups/Quit");
    EXPECT_EQ(Resources::PathOf(s), "Popups/Quit");
    // The path belongs to the root and its components; a child has none, because "Popups/Quit"
    // would not lead back to it.
    EXPECT_EQ(Resources::PathOf(Child(popup, "Button")), "");
}

TEST_F(ResourcesTest, InstantiatedTemplateIsLiveAndPointsAtItsOwnParts) {
    // Gives the live copy a scene to go into.
    SceneManager::CreateScene("Main");
    GameObject* popup = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(popup, nullptr);
    GameObject* live = Instantiate(popup);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->name(), "QuitPopup(Clone)");
    EXPECT_TRUE(live->activeInHierarchy());
    auto* s = live->GetComponent<Sample>();
    EXPECT_EQ(s->awakeCalls, 1);
    EXPECT_EQ(s->target.Get(), Child(live, "Button"));
    EXPECT_EQ(popup->GetComponent<Sample>()->awakeCalls, 0);
    // A copy is no longer the asset, so it has no resource path.
    EXPECT_EQ(Resources::PathOf(live), "");
}

TEST_F(ResourcesTest, SceneReferencesATemplateByPathAndSavesItBack) {
    Scene scene = LoadInline("Home", json::parse(R"({ "objects": [
        { "name": "Spawner", "components": [ { "type": "Sample", "prefab": "@Popups/Quit" } ] } ] })"));
    ASSERT_TRUE(scene.isLoaded());
    auto* s = RootNamed(scene, "Spawner")->GetComponent<Sample>();
    EXPECT_EQ(s->prefab.Get(), Resources::Load<GameObject>("Popups/Quit"));

    json saved = SceneDocument::SaveScene(scene);
    // The reference is written as the path, not as the contents of the template. Index 1 again
    // follows Transform.
    EXPECT_EQ(saved["objects"][0]["components"][1]["prefab"], "@Popups/Quit");
}

TEST_F(ResourcesTest, MissingOrBrokenResourceLogsOnceAndGivesNull) {
    // The misspelled field sits on a child, to check that the message names the full object path
    // and that one bad field makes the whole template fail.
    WriteText(Temp() / "resources/Broken.json", R"({ "template": "B", "objects": [
        { "name": "Top", "children": [ { "name": "Inner", "components": [ { "type": "Sample", "spped": 1 } ] } ] } ] })");
    Debug::ScopedCapture capture;
    EXPECT_EQ(Resources::Load<GameObject>("Nope/Missing"), nullptr);
    // The failure is remembered, so the second request gives null without logging again.
    EXPECT_EQ(Resources::Load<GameObject>("Nope/Missing"), nullptr);
    EXPECT_EQ(capture.CountContaining("Nope/Missing"), 1u) << capture.Text();

    EXPECT_EQ(Resources::Load<GameObject>("Broken"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Broken"), nullptr);
    EXPECT_EQ(capture.CountContaining(LogType::Error, "object 'Top/Inner': unknown field 'spped' on 'Sample'"), 1u)
        << capture.Text();
    // The failed load leaves nothing behind, not even the component whose field was refused.
    EXPECT_TRUE(FindObjectsOfTypeAll<Sample>().empty());

    EXPECT_EQ(Resources::Load<GameObject>("../outside"), nullptr);
    // One error each for the missing path, the broken file and the path that climbs out of the
    // folder.
    EXPECT_EQ(capture.ErrorCount(), 3u) << capture.Text();
}

TEST_F(ResourcesTest, CacheReloadsTemplatesDestroyedByAReset) {
    GameObject* first = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(first, nullptr);
    Ref<GameObject> held(first);
    // The reset destroys the template while the cache has known it. The next Load has to notice
    // the dead entry and read the file again instead of returning a stale pointer.
    Runtime::Get().Reset();
    EXPECT_FALSE(held);
    GameObject* second = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(second->GetComponent<Sample>()->title, "bye");
}

TEST_F(ResourcesTest, TemplatesMayReferToEachOther) {
    WriteText(Temp() / "resources/A.json",
              R"({ "objects": [ { "name": "A", "components": [ { "type": "Sample", "prefab": "@B" } ] } ] })");
    WriteText(Temp() / "resources/B.json",
              R"({ "objects": [ { "name": "B", "components": [ { "type": "Sample", "prefab": "@A" } ] } ] })");
    // A names B and B names A, so loading has to end despite the cycle. Both references must be
    // the very objects that Load returns, not extra copies.
    GameObject* a = Resources::Load<GameObject>("A");
    GameObject* b = Resources::Load<GameObject>("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetComponent<Sample>()->prefab.Get(), b);
    EXPECT_EQ(b->GetComponent<Sample>()->prefab.Get(), a);
}

TEST_F(ResourcesTest, LoaderTableServesOtherAssetKindsAndUnusedOnesCanBeUnloaded) {
    int loads = 0;
    // Extensions may be given with or without the leading dot.
    Resources::RegisterLoader(
        {".txt", "md"}, [&](const std::filesystem::path& file) -> Result<std::unique_ptr<Object>> {
            // Counted before the file is read, so failed loads show up in the total as well.
            ++loads;
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A returned Error reaches the caller of Load as null, with its text in the log.
            if (text == "bad") return Error("not a text asset");
            return std::unique_ptr<Object>(new TextAsset(text));
        });
    WriteText(Temp() / "resources/Notes/hello.txt", "hello");
    WriteText(Temp() / "resources/Notes/readme.md", "readme");
    WriteText(Temp() / "resources/Notes/bad.txt", "bad");

    auto* hello = Resources::Load<TextAsset>("Notes/hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/readme")->text, "readme");
    EXPECT_EQ(Resources::Load<GameObject>("Notes/hello"), nullptr);  // wrong kind, no second load
    EXPECT_EQ(Resources::PathOf(hello), "Notes/hello");
    // One load for each of the two files; the request for the wrong type was answered from the
    // cache.
    EXPECT_EQ(loads, 2);

    {
        Debug::ScopedCapture capture;
        EXPECT_EQ(Resources::Load<TextAsset>("Notes/bad"), nullptr);
        EXPECT_TRUE(capture.Contains("not a text asset")) << capture.Text();
    }

    // Held by a Ref: kept. Not held: unloaded, and the next Load reads the file again.
    Ref<TextAsset> held(hello);
    // Watches the asset without owning it. Keeping a Ref here would stop it from being unloaded
    // and defeat the check.
    std::weak_ptr<const Liveness> readmeLiveness = Resources::Load<TextAsset>("Notes/readme")->LivenessHandle();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(held);
    EXPECT_TRUE(readmeLiveness.expired());
    // Same pointer and no new read, because the Ref kept this entry in the cache.
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/hello"), hello);
    EXPECT_EQ(loads, 3);  // "bad" only
    ASSERT_NE(Resources::Load<TextAsset>("Notes/readme"), nullptr);
    EXPECT_EQ(loads, 4);

    Resources::ClearCache();
    // Unlike unloading unused assets, this drops held ones too, and the Ref then tests false.
    EXPECT_FALSE(held);
}

// A resolver that answers some paths with its own assets and notes every path it was asked.
struct AnsweringResolver {
    // Prefixed to each noted path so that several resolvers can share one list and still be told
    // apart.
    std::string name;
    // Plain pointers: the test keeps ownership of the assets, which have to outlive the resolver.
    std::map<std::string, Object*> answers;
    // A pointer, so copies of this resolver all write to the same list, even from the const call
    // operator.
    std::vector<std::string>* asked;

    Object* operator()(std::string_view path) const {
        // Noted before the lookup, so paths it has no answer for appear in the list too.
        asked->push_back(name + ":" + std::string(path));
        auto it = answers.find(std::string(path));
        return it == answers.end() ? nullptr : it->second;
    }
};

TEST_F(ResourcesTest, ResolverIsAskedFirstWithTheNormalisedPathAndItsAnswersAreNeitherCachedNorLogged) {
    // Declared outside the inner block so that both assets are still there when the resolver goes
    // away.
    TextAsset quit("resolver's quit"), only("only the resolver's");
    std::vector<std::string> asked;
    Debug::ScopedCapture capture;
    {
        Resources::ScopedResolver resolver(
            AnsweringResolver{"r", {{"Popups/Quit", &quit}, {"Bundle/Only", &only}}, &asked});
        EXPECT_EQ(Resources::LoadObject("/Popups//Quit/"), &quit) << "asked before the shipped template";
        EXPECT_EQ(Resources::Load<TextAsset>("Bundle/Only"), &only);
        EXPECT_EQ(Resources::Load<TextAsset>("Bundle/Only"), &only);
        // The resolver's asset never entered the cache, so no path is known for it.
        EXPECT_EQ(Resources::PathOf(&only), "");
        EXPECT_EQ(Resources::LoadObject("../outside"), nullptr);
        EXPECT_EQ(capture.ErrorCount(), 1u) << "only the invalid path logs: " << capture.Text();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"r:Popups/Quit", "r:Bundle/Only", "r:Bundle/Only"}))
        << "asked every time (nothing cached), never with an invalid path";

    // Gone: the shipped template is there as if nothing had happened, and "Bundle/Only" was never
    // remembered as a failure, so its first miss logs now.
    GameObject* shipped = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->name(), "QuitPopup");
    capture.Clear();
    EXPECT_EQ(Resources::LoadObject("Bundle/Only"), nullptr);
    EXPECT_EQ(capture.CountContaining(LogType::Error, "'Bundle/Only' not found"), 1u) << capture.Text();
}

TEST_F(ResourcesTest, NestedResolversAskTheInnermostFirstAndNullFallsThroughToTheShippedFiles) {
    TextAsset outerA("outer A"), outerB("outer B"), innerA("inner A");
    std::vector<std::string> asked;
    // Held in optionals so the test can end the outer scope before the inner one, which nested
    // blocks could not do.
    std::optional<Resources::ScopedResolver> outer, inner;
    outer.emplace(AnsweringResolver{"outer", {{"A", &outerA}, {"B", &outerB}}, &asked});
    inner.emplace(AnsweringResolver{"inner", {{"A", &innerA}}, &asked});

    EXPECT_EQ(Resources::LoadObject("A"), &innerA);
    EXPECT_EQ(Resources::LoadObject("B"), &outerB);
    GameObject* shipped = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->name(), "QuitPopup");
    // "A" stops at the inner resolver. "B" is passed on to the outer one. "Popups/Quit" is refused
    // by both and then comes from the file.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"inner:A", "inner:B", "outer:B", "inner:Popups/Quit", "outer:Popups/Quit"}));

    // Each scope removes exactly itself, whatever the order.
    outer.reset();
    EXPECT_EQ(Resources::LoadObject("A"), &innerA);
    // The outer answer went with its scope, and there is no file of that name to fall back on.
    EXPECT_EQ(Resources::LoadObject("B"), nullptr);
    inner.reset();
    EXPECT_EQ(Resources::LoadObject("A"), nullptr);
}

TEST_F(ResourcesTest, ShippedTemplateReadWhileAResolverLivesStillRefersToShippedFiles) {
    // Otherwise the cache would keep, for good, whatever the resolver happened to answer.
    WriteText(Temp() / "resources/Spawner.json", R"({ "objects": [
        { "name": "Spawner", "components": [ { "type": "Sample", "prefab": "@Popups/Quit" } ] } ] })");
    GameObject* impostor = GameObject::CreateTemplate("Impostor");
    std::vector<std::string> asked;
    GameObject* spawner = nullptr;
    {
        Resources::ScopedResolver resolver(AnsweringResolver{"r", {{"Popups/Quit", impostor}}, &asked});
        // Spawner itself is not among the resolver's answers, so it is read from its file while
        // the resolver is active.
        spawner = Resources::Load<GameObject>("Spawner");
    }
    ASSERT_NE(spawner, nullptr);
    // Loaded after the scope has ended, so this is the shipped template to compare with.
    GameObject* quit = Resources::Load<GameObject>("Popups/Quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(spawner->GetComponent<Sample>()->prefab.Get(), quit);
    // The "@Popups/Quit" inside the file never reached the resolver, although it had an answer
    // ready.
    EXPECT_EQ(asked, (std::vector<std::string>{"r:Spawner"}));
}

}  // namespace
}  // namespace serialtest
