// "@path" references inside bundle documents, read in one pass: reference fields find the bundle's own
// files first, then its dependencies', then the shipped resources; plain strings stay strings; each
// component is deserialised once; a dependency's documents never see the files of the bundle that
// depends on it; a bundle file that cannot be loaded fails the document that refers to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/BundleFixture.h"

namespace bundletest {
namespace {

using ::testing::HasSubstr;

// Counts its deserialisations and notes what it saw when it woke.
class Sticker : public Behaviour {
public:
    Ref<Texture> picture;
    Ref<GameObject> prefab;
    std::string caption;
    std::vector<std::string> tags;
    // Tells a single pass from two: if references were filled in by reading the component again,
    // this would reach 2.
    int deserializeCalls = 0;
    int awakeCalls = 0;
    bool pictureAtAwake = false;
    bool prefabAtAwake = false;

    // The field type decides how a string such as "@Dot" is read: the two Ref fields look it up,
    // while caption and tags keep the text.
    void Fields(FieldVisitor& v) override {
        v.Field("picture", picture);
        v.Field("prefab", prefab);
        v.Field("caption", caption);
        v.Field("tags", tags);
    }
    void OnAfterDeserialize() override { ++deserializeCalls; }

protected:
    void Awake() override {
        // Stays 0 on a template's component, so there the two AtAwake flags keep their initial
        // false and say nothing about the references.
        ++awakeCalls;
        pictureAtAwake = picture.Get() != nullptr;
        prefabAtAwake = prefab.Get() != nullptr;
    }
};

// Adds no Transform or any other component by itself; an empty array is a valid argument and gives
// an object known by its name alone.
json Node(const std::string& name, json components) { return {{"name", name}, {"components", std::move(components)}}; }
json SceneDocumentText(const std::string& scene, json objects) {
    return {{"scene", scene}, {"objects", std::move(objects)}};
}
// Templates use the same "objects" array as scenes, here with a single root.
json TemplateDocument(const std::string& name, json root) {
    return {{"template", name}, {"objects", json::array({std::move(root)})}};
}

class BundleReferenceTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // This is the name that the documents below give as "type", so it must be registered
        // before any of them is loaded.
        ComponentRegistry::Register<Sticker>("BundleTestSticker");
        // Shipped resources are looked up in "resources" below this folder: a test that writes
        // shipped/resources/Shared/Card.json makes "@Shared/Card" available as a shipped file.
        Application::SetStreamingAssetsPath(Temp() / "shipped");
    }

    std::shared_ptr<AssetBundle> Load(const TestBundle& bundle) {
        // WriteFolder empties its target first, so the bundle name in the path keeps two bundles
        // of one test from wiping each other.
        bundle.WriteFolder(Temp() / ("bundle-" + bundle.name));
        auto loaded = AssetBundle::LoadFromFile(Temp() / ("bundle-" + bundle.name));
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded.ok() ? *loaded : nullptr;
    }

    // Loads a bundle scene additively next to "Main" and gives its first root.
    GameObject* LoadScene(const std::string& sceneName) {
        SceneManager::CreateScene("Main");
        auto load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
        // Null stands for a load that did not start, one that did not finish, and, further down, a
        // scene that is missing or has no roots. Callers assert on it before going on.
        if (!load || !StepUntilDone(load)) return nullptr;
        Frame();
        Scene scene = SceneManager::GetSceneByName(sceneName);
        auto roots = scene.IsValid() ? scene.GetRootGameObjects() : std::vector<GameObject*>{};
        return roots.empty() ? nullptr : roots.front();
    }
};

TEST_F(BundleReferenceTest, SceneAndTemplateReadOnceWithBundleReferencesInPlaceAndStringsLeftAsWritten) {
    TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    // Strings that look like references to files the bundle has, next to real references to them.
    book.files["prefabs/Page.json"] =
        TemplateDocument("Page", Node("Page", json::array({{{"type", "BundleTestSticker"},
                                                            {"picture", "@Dot"},
                                                            {"caption", "@images/dot"},
                                                            {"tags", {"@Dot", "@prefabs/Page"}}}})))
            .dump();
    // Replaces the default scene document. The picture is named by its file path here and by its
    // asset name "Dot" in the template, and both must give one texture; the caption "@Dot" must
    // not be looked up at all.
    book.files["scenes/LionBook.json"] =
        SceneDocumentText("LionBook", json::array({Node("Lion", json::array({{{"type", "BundleTestSticker"},
                                                                              {"picture", "@images/dot"},
                                                                              {"prefab", "@prefabs/Page"},
                                                                              {"caption", "@Dot"}}}))}))
            .dump();
    std::shared_ptr<AssetBundle> bundle = Load(book);
    ASSERT_NE(bundle, nullptr);

    Debug::ScopedCapture capture;
    // The scene loads before the test asks for any asset, so its references are what load the
    // texture and the template. The LoadAsset calls below must then return those same objects.
    GameObject* lion = LoadScene("LionBook");
    ASSERT_NE(lion, nullptr);
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();

    auto* sticker = lion->GetComponent<Sticker>();
    ASSERT_NE(sticker, nullptr);
    Texture* dot = bundle->LoadAsset<Texture>("Dot");
    GameObject* page = bundle->LoadAsset<GameObject>("prefabs/Page");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sticker->awakeCalls, 1);
    EXPECT_TRUE(sticker->pictureAtAwake) << "references are in place before Awake";
    EXPECT_TRUE(sticker->prefabAtAwake);
    EXPECT_EQ(sticker->picture.Get(), dot);
    EXPECT_EQ(sticker->prefab.Get(), page);
    EXPECT_EQ(sticker->deserializeCalls, 1);
    EXPECT_EQ(sticker->caption, "@Dot");

    auto* pageSticker = page->GetComponent<Sticker>();
    ASSERT_NE(pageSticker, nullptr);
    EXPECT_EQ(pageSticker->picture.Get(), dot);
    EXPECT_EQ(pageSticker->deserializeCalls, 1);
    EXPECT_EQ(pageSticker->awakeCalls, 0) << "templates never wake";
    EXPECT_EQ(pageSticker->caption, "@images/dot");
    EXPECT_EQ(pageSticker->tags, (std::vector<std::string>{"@Dot", "@prefabs/Page"}));

    // Nothing the bundle handed out stays behind in the shipped cache.
    EXPECT_EQ(Resources::LoadObject("images/dot"), nullptr);
    // The shipped cache gives an empty path for an object it does not hold.
    EXPECT_EQ(Resources::PathOf(dot), "");
}

TEST_F(BundleReferenceTest, OwnFilesComeFirstThenDependenciesThenShippedAndADependencyNeverSeesItsDependent) {
    // The same path three times: shipped, in the book, and asked for by the art bundle, which lacks it.
    WriteFile(Temp() / "shipped/resources/Shared/Card.json",
              TemplateDocument("Card", Node("ShippedCard", json::array())).dump());

    // Built without WithScene, so it has no scenes and no listed assets. Its files can be reached
    // by path only.
    TestBundle art;
    art.name = "shared-art";
    art.hash = "a1";
    art.files["prefabs/Frame.json"] =
        TemplateDocument("Frame", Node("Frame", json::array({{{"type", "BundleTestSticker"},
                                                              {"prefab", "@Shared/Card"},
                                                              {"picture", "@images/art"}}})))
            .dump();
    art.files["images/art.png"] = TinyPng();

    TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    // Lets the book's documents look into shared-art. The art bundle has no such entry for the
    // book, so the lookup does not work the other way.
    book.dependencies = {"shared-art"};
    book.files["Shared/Card.json"] = TemplateDocument("Card", Node("BookCard", json::array())).dump();
    // Lion tests the order: Shared/Card exists in the book and among the shipped files, images/art
    // only in the dependency. Framed makes the art bundle's template load in the middle of the
    // book's scene, when the book's files might leak into it.
    book.files["scenes/LionBook.json"] =
        SceneDocumentText(
            "LionBook",
            json::array({Node("Lion", json::array({{{"type", "BundleTestSticker"},
                                                    {"prefab", "@Shared/Card"},
                                                    {"picture", "@images/art"}}})),
                         Node("Framed", json::array({{{"type", "BundleTestSticker"}, {"prefab", "@prefabs/Frame"}}}))}))
            .dump();
    // The dependency is loaded before the book, so it is available when the book's references are
    // followed.
    std::shared_ptr<AssetBundle> artBundle = Load(art);
    std::shared_ptr<AssetBundle> bookBundle = Load(book);
    ASSERT_NE(artBundle, nullptr);
    ASSERT_NE(bookBundle, nullptr);

    // LoadScene returns the first root, which is Lion because the document lists it before Framed.
    GameObject* lion = LoadScene("LionBook");
    ASSERT_NE(lion, nullptr);
    auto* lionSticker = lion->GetComponent<Sticker>();
    ASSERT_NE(lionSticker, nullptr);
    ASSERT_NE(lionSticker->prefab.Get(), nullptr);
    EXPECT_EQ(lionSticker->prefab->name(), "BookCard") << "the bundle's own file beats a shipped one";
    EXPECT_EQ(lionSticker->picture.Get(), artBundle->LoadAsset<Texture>("images/art")) << "then a dependency's";

    GameObject* frame = artBundle->LoadAsset<GameObject>("prefabs/Frame");
    ASSERT_NE(frame, nullptr);
    auto* frameSticker = frame->GetComponent<Sticker>();
    ASSERT_NE(frameSticker, nullptr);
    ASSERT_NE(frameSticker->prefab.Get(), nullptr);
    // The art bundle has no Shared/Card and no dependencies, so the lookup goes on to the shipped
    // file. "BookCard" here would mean that the lookup used the bundle being loaded instead of the
    // one that owns the document.
    EXPECT_EQ(frameSticker->prefab->name(), "ShippedCard")
        << "the art bundle's template was read while the book's scene loaded, yet sees no book file";
    EXPECT_EQ(frameSticker->picture.Get(), artBundle->LoadAsset<Texture>("images/art"));
    EXPECT_EQ(frameSticker->deserializeCalls, 1);
}

TEST_F(BundleReferenceTest, ABundleFileThatCannotBeLoadedFailsTheDocumentEvenWhenAShippedFileHasItsPath) {
    // "Shared/Card" is shipped too: the broken bundle file must not be quietly replaced by it.
    WriteFile(Temp() / "shipped/resources/Shared/Card.json",
              TemplateDocument("Card", Node("ShippedCard", json::array())).dump());
    TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    // The bundle has both files but neither can be read: one is not an image, the other not JSON.
    // That differs from a missing file, where the lookup would move on to the next place.
    book.files["images/bad.png"] = "not a png";
    book.files["Shared/Card.json"] = "{ broken";
    const struct {
        const char* file;
        const char* field;
        const char* reference;
    } cases[] = {{"prefabs/BadPicture.json", "picture", "@images/bad"},
                 {"prefabs/BadCard.json", "prefab", "@Shared/Card"}};
    // Each template holds a single bad reference, so a failure can be tied to that reference and
    // field.
    for (const auto& c : cases)
        book.files[c.file] =
            TemplateDocument("Bad", Node("Bad", json::array({{{"type", "BundleTestSticker"}, {c.field, c.reference}}})))
                .dump();
    std::shared_ptr<AssetBundle> bundle = Load(book);
    ASSERT_NE(bundle, nullptr);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Created anew for each case, so the count of 1 below cannot include the error of the case
        // before.
        Debug::ScopedCapture capture;
        // Asked for by full file name, ending included, whereas the references leave the ending
        // out. The result is null and not a template with an empty field.
        EXPECT_EQ(bundle->LoadAssetObject(c.file), nullptr);
        // The message quotes the reference as the document writes it, with its "@", so the author
        // can search for it.
        EXPECT_EQ(capture.CountContaining(LogType::Error, std::string("reference '") + c.reference + "'"), 1u)
            << capture.Text();
    }
    // No scene was loaded and the book's own scene has no Sticker, so one found here would be left
    // over from a template that failed halfway.
    EXPECT_TRUE(FindObjectsOfTypeAll<Sticker>().empty()) << "nothing built survives";
}

}  // namespace
}  // namespace bundletest
