// Every scene and template the app ships loads without an error: no unknown type, field or reference.
// Passes trivially while there are none.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppComponents.h"
#include "app/PlatformStartup.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;

namespace fs = std::filesystem;

// Loads the JSON files under the shipped scenes and resources folders and fails with the loader's
// message when one does not load. JsonFilesUnder gives a sorted list, empty when the folder does
// not exist, and each test turns the entries into the form its loader takes. The fixture starts
// the platform and registers the component types first, because documents refer to them by name.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    // The error code overloads do not throw; an error ends the walk and keeps the files found so
    // far.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified, so sorting makes the files load in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every component type the app knows is registered, as in the app itself.
class ShippedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        ASSERT_TRUE(app::PlatformStartup::Start(true).ok());
        app::RegisterAppComponents();
        Application::SetStreamingAssetsPath(Assets());
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        app::PlatformStartup::Stop();
        SetActiveClock(nullptr);
    }
    VirtualClock clock;
    static fs::path Assets() { return testsupport::SourceTree() / "assets"; }
};

TEST_F(ShippedAssetsTest, EveryShippedSceneLoads) {
    const fs::path dir = Assets() / "scenes";
    // The list of scenes is optional, and the loop below passes over it because it is not a scene
    // itself.
    if (fs::exists(dir / "build.json")) {
        Status registered = SceneDocument::RegisterShippedScenes(dir);
        EXPECT_TRUE(registered.ok()) << registered.error();
    }
    for (const fs::path& file : JsonFilesUnder(dir)) {
        if (file.filename() == "build.json") continue;
        SCOPED_TRACE(file.string());
        // Each scene gets a reset runtime, so the files are checked independently of their order.
        Runtime::Get().Reset();
        Scene scene = SceneManager::CreateScene("Check");
        auto loaded = SceneDocument::LoadIntoScene(file, scene);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
    }
}

TEST_F(ShippedAssetsTest, EveryShippedTemplateAndAssetLoads) {
    const fs::path root = Assets() / "resources";
    // Clips, controllers, rigs and atlases are JSON too, but assets of their own loaders, not templates.
    static constexpr std::string_view kAssetKinds[] = {".anim.json", ".controller.json", ".rig.json", ".atlas.json"};
    for (const fs::path& file : JsonFilesUnder(root)) {
        // Resource names are relative to the root, use forward slashes and carry no extension:
        // "ui/Hero.rig.json" ends in the 9 characters of ".rig.json" and becomes "ui/Hero".
        std::string relative = file.lexically_relative(root).generic_string();
        bool asset = false;
        for (std::string_view kind : kAssetKinds)
            if (relative.ends_with(kind)) {
                relative.resize(relative.size() - kind.size());
                asset = true;
                break;
            }
        // The files were picked by their .json extension, so there are always these 5 characters
        // to cut.
        if (!asset) relative.resize(relative.size() - std::string_view(".json").size());
        SCOPED_TRACE(relative);
        Debug::ScopedCapture capture;
        // An asset may be one of several types, so it is loaded without naming one; a template
        // must come back as a GameObject.
        if (asset)
            EXPECT_NE(Resources::LoadObject(relative), nullptr) << capture.Text();
        else
            EXPECT_NE(Resources::Load<GameObject>(relative), nullptr) << capture.Text();
    }
}

}  // namespace
