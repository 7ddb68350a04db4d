// Play on the synopsis page to the first picture of a 20 MB story bundle, on the headless 1280 x 720
// software target: once over loopback (the local backend serves the bundle; the first press downloads
// it, the finished download turns the button into Play and the second press opens the story) and then
// from the bundle cache (the next visit's press opens it at once; median of the runs).
//   bench_synopsis_play [--runs N]        (Google Benchmark flags are ignored)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <zip.h>

#include <nlohmann/json.hpp>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "menu/SynopsisButton.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkThread.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/services/ContentSystem.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"

namespace {

using namespace engine;
using nlohmann::json;
using WallClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kItemId = "bundle-bench-story";
// This one key ties the parts together: the scene document's name, the manifest's scene entry, the
// catalog's key, the title data and the catalog item's sceneName. StoryOpen looks the loaded scene
// up by it too.
constexpr const char* kSceneKey = "BenchStory";
constexpr const char* kBundleName = "bench_story";
constexpr int kLayers = 5;  // 1280 x 1024 pictures of noise: about 4.4 MB each as PNG
// Real seconds, counted anew for each wait.
constexpr double kGuardSeconds = 120.0;

double Milliseconds(WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Steps frames until done() holds; false past the guard.
bool StepUntil(const std::function<bool()>& done) {
    // The limit runs on the wall clock, since the engine's own clock is virtual and says nothing
    // about real waiting. The condition is tested before the first step, so a wait that is already
    // over costs no frame. The limit is tested between frames, so one long frame can overrun it.
    const auto start = WallClock::now();
    while (!done()) {
        if (std::chrono::duration<double>(WallClock::now() - start).count() > kGuardSeconds) return false;
        Runtime::Get().StepFrames(1);
    }
    return true;
}

std::vector<std::uint8_t> NoisePicture(unsigned seed) {
    // A fixed seed gives the same picture, and so the same bundle contents, on every run.
    std::mt19937 random(seed);
    Texture* texture = Texture::Create(1280, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x) {
            // One draw of 32 bits serves three channels and the top byte is dropped: 0x12345678
            // gives red 0x78, green 0x56 and blue 0x34.
            const std::uint32_t bits = random();
            texture->SetPixel(x, y, Color32(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, 255));
        }
    std::vector<std::uint8_t> png = texture->EncodeToPNG();
    // Only the PNG bytes are needed from here on, so the large texture is released before the next
    // picture is made.
    Object::DestroyImmediate(texture);
    return png;
}

// The story scene: a full-screen canvas of the bundle's pictures, one over the other.
json StoryScene() {
    // Each layer names its picture without the ending: "@images/layer0" is the archive's
    // images/layer0.png, so these names and those in WriteBundle must change together. The first
    // layer is opaque and the rest have alpha 0x40, about a quarter, so the lower pictures still
    // show through and count in the result. Anchors from 0 to 1 with no size delta stretch a layer
    // over the whole canvas.
    json layers = json::array();
    for (int i = 0; i < kLayers; ++i)
        layers.push_back(
            {{"name", "Layer" + std::to_string(i)},
             {"components",
              {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
               {{"type", "Image"},
                {"sprite", "@images/layer" + std::to_string(i)},
                {"color", i == 0 ? "#FFFFFFFF" : "#FFFFFF40"}}}}});
    return {{"scene", kSceneKey},
            {"objects",
             {{{"name", "BenchStoryRoot"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
               {"children", layers}}}}};
}

// Writes bundles/bench_story.zip (pictures stored as they are: PNG does not shrink) and the catalog.
std::uintmax_t WriteBundle(const fs::path& bundles) {
    fs::create_directories(bundles);
    const fs::path zipPath = bundles / (std::string(kBundleName) + ".zip");
    int error = 0;
    // Truncating drops the entries of an existing archive. The function returns 0 on failure,
    // which main tells apart from a real size.
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return 0;
    // libzip doesn't copy the buffers and reads them only in zip_close, so the bytes must live
    // until then. Each string is held by pointer because a growing vector would otherwise move the
    // strings, and a short string's characters move with it.
    std::vector<std::shared_ptr<std::string>> keep;
    auto add = [&](const std::string& name, std::string bytes, bool store) {
        keep.push_back(std::make_shared<std::string>(std::move(bytes)));
        // The last argument, 0, leaves the buffer's ownership with keep, so libzip won't free it.
        zip_source_t* source = zip_source_buffer(archive, keep.back()->data(), keep.back()->size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        // A negative index means the entry was not added, so there is nothing to set the method
        // on.
        if (store && index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    };
    // The same value goes into the manifest and the catalog, so both describe one and the same
    // bundle.
    const std::string hash = "b3e7c0ffee000001";
    // The manifest leads from the scene key to the path of the scene document inside the archive.
    add("manifest.json",
        json{{"hash", hash}, {"name", kBundleName}, {"scenes", {{kSceneKey, "scenes/BenchStory.json"}}}}.dump(2),
        false);
    add("scenes/BenchStory.json", StoryScene().dump(1), false);
    for (int i = 0; i < kLayers; ++i) {
        // Seeds 1 to 5 make five different pictures.
        const std::vector<std::uint8_t> png = NoisePicture(static_cast<unsigned>(i + 1));
        add("images/layer" + std::to_string(i) + ".png", std::string(png.begin(), png.end()), true);
    }
    // The archive is written here, not in the calls to add, so this is where a write error shows,
    // and the file size can be taken only afterwards.
    if (zip_close(archive) != 0) return 0;
    const std::uintmax_t size = fs::file_size(zipPath);
    // The catalog leads from the scene key to the bundle, and from the bundle to its file, given
    // by name relative to the bundles folder. The temporary stream closes at the end of the
    // statement, so the file is complete before the function returns.
    std::ofstream(bundles / "catalog.json") << json{
        {"bundles", {{kBundleName, {{"hash", hash}, {"size", size}, {"url", zipPath.filename().string()}}}}},
        {"keys", {{kSceneKey, kBundleName}}}}.dump(2);
    return size;
}

bool StoryOpen() {
    Scene scene = SceneManager::GetSceneByName(kSceneKey);
    // Finding the scene is not enough: it counts as open only once its loading has finished.
    return scene.IsValid() && scene.isLoaded();
}

// Play pressed: until the story scene has loaded and been drawn once.
double PlayToFirstPicture(SynopsisButton* launcher) {
    // The time starts before the press, so the launcher's own work is included. The result is in
    // milliseconds, or -1 if the story failed to open or the wait ran out.
    const auto start = WallClock::now();
    launcher->LoadScene();
    if (!StepUntil([&] { return StoryOpen() || launcher->downloadFailed || launcher->sceneLoadFailed; })) return -1;
    // The wait also ends on a failure flag, so its success alone doesn't mean that the story is
    // open.
    if (!StoryOpen()) return -1;
    Runtime::Get().StepFrames(1);  // the scene's first frame
    RenderSystem::DrawNow();
    return Milliseconds(WallClock::now() - start);
}

void CloseStory() {
    if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get())
        manager->UnloadScene();
    // Unloading may take several frames. The next run must not begin while the old scene is still
    // there, or StoryOpen would hold at once and the measured time would be meaningless.
    StepUntil([] { return !StoryOpen(); });
    Runtime::Get().StepFor(1.0);  // past the manager's guard against a second load within 0.5 s
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    // The loop stops one short of the end, so "--runs" without a value is ignored. Text that isn't
    // a number reads as 0 and is raised to 1, which keeps the list of results from being empty
    // when it is summed up below.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    Runtime::Get().Reset();
    const fs::path work = fs::temp_directory_path() / "zorla-bench-synopsis-play";
    // The folder has a fixed name, so it is emptied first: a bundle left from an earlier run could
    // otherwise spare the first press its download. This also clears up after runs that ended
    // early.
    fs::remove_all(work);
    fs::create_directories(work / "data");
    Application::SetPersistentDataPath(work / "data");
    Application::SetStreamingAssetsPath(fs::path(ZORLA_SOURCE_DIR) / "assets");
    // Set by hand, so that the download doesn't depend on the machine's real network state.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    MainThreadDispatcher::Install();
    RegisterEngineComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterUiControls();
    if (Status started = RenderSystem::Initialize(RenderMode::Headless, 1280, 720); !started.ok()) {
        std::fprintf(stderr, "bench_synopsis_play: %s\n", started.error().c_str());
        return 1;
    }
    Runtime::Get().StepFrames(1);

    // The bundle goes under media, the folder the server hands out below, apart from the data
    // folder in which the application keeps its own files.
    const std::uintmax_t bundleBytes = WriteBundle(work / "media" / "bundles");
    if (bundleBytes == 0) {
        std::fprintf(stderr, "bench_synopsis_play: could not write the bundle\n");
        return 1;
    }
    DevServerSettings settings;
    settings.dataDir = work / "server";
    DevServer server(settings);
    // Port 0 lets the system pick a free one, so the address is known only after the start and
    // baseUrl() is read after it.
    if (Status started = server.Start(0); !started.ok()) {
        std::fprintf(stderr, "bench_synopsis_play: %s\n", started.error().c_str());
        return 1;
    }
    server.ServeContent(work / "media");
    // The content root is media, so media/bundles/catalog.json is reached as
    // /content/bundles/catalog.json.
    ContentSystem::SetBaseUrl(server.baseUrl() + "/content/bundles");

    SceneSource page;
    page.name = "SynopsisScene";
    page.buildIndex = 3;
    // The page is built in code, with a single empty object that the launcher is attached to
    // later, found by its name.
    page.build = [](Scene scene) -> Status {
        GameObject::CreateInScene("SynopsisRoot", scene);
        return {};
    };
    SceneManager::RegisterScene(std::move(page));
    SceneManager::LoadScene("SynopsisScene");
    Runtime::Get().StepFrames(1);

    GameObject* loading = GameObject::Create("Loading");
    // The managers must outlast scene changes, as the story is opened and closed many times.
    Object::DontDestroyOnLoad(loading);
    auto* connection = loading->AddComponent<SqliteConnectionComponent>();
    connection->databaseFileName = "bookkeeping.db";
    // The connection is opened before DatabaseManager is added, so the database is ready when that
    // component starts.
    if (Status opened = connection->Open(); !opened.ok()) {
        std::fprintf(stderr, "bench_synopsis_play: %s\n", opened.error().c_str());
        return 1;
    }
    loading->AddComponent<DatabaseManager>();
    auto* config = loading->AddComponent<TitleDataManager>();
    loading->AddComponent<AddressablesDownLoadManager>();
    loading->AddComponent<SceneSwitcher>();
    // Gives the managers a frame to start before the title data is handed to one of them.
    Runtime::Get().StepFrames(1);
    // The value is JSON written out as text, not a nested object, hence the inner dump(). It lists
    // the story's scene key with the id 1.
    config->ReadTitleData(
        {{"addressable_version", json{{"bundles", json::array({{{"key", kSceneKey}, {"id", 1}}})}}.dump()}});

    auto account = std::make_shared<PlayerAccountInfo>();
    account->email = "bench@example.com";
    PlayerDataManager::PlayerAccountInfo = account;
    // Index 0 picks the only profile in the list set on the next line.
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Bench", 5, 0)};
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = kItemId;
    bundle->className = "Interactive";
    bundle->displayName = "Bench Story";
    // From here the press finds its content: sceneName is the key that the catalog maps to the
    // bundle.
    bundle->customData.sceneName = kSceneKey;
    // The item is chosen before the launcher is created, so the launcher finds it from its first
    // frame.
    DataControllerSynopsisScene::catalogBundle = bundle;

    // This one launcher takes every press below, so its object has to stay alive while the story
    // scene comes and goes.
    auto* launcher = GameObject::Find("SynopsisRoot")->AddComponent<SynopsisButton>();
    launcher->playButton = Ref<Button>(GameObject::Create("Play")->AddComponent<Button>());
    Runtime::Get().StepFrames(2);

    // Over loopback: download, then the second press opens the story.
    const auto start = WallClock::now();
    // The first press only fetches the bundle. The story opens on the second press, inside
    // PlayToFirstPicture.
    launcher->LoadScene();
    // The wait ends on success and on failure alike, so the failure flag is checked again after
    // it.
    if (!StepUntil([&] { return launcher->isDownloadComplete || launcher->downloadFailed; }) ||
        launcher->downloadFailed) {
        std::fprintf(stderr, "bench_synopsis_play: the bundle did not download\n");
        return 1;
    }
    const double downloaded = Milliseconds(WallClock::now() - start);
    // Timed on its own clock reading. The total printed below is the sum of the two parts, say 200
    // ms and 50 ms for 250 ms.
    const double opened = PlayToFirstPicture(launcher);
    if (opened < 0) {
        std::fprintf(stderr, "bench_synopsis_play: the story did not open\n");
        return 1;
    }
    // Closes the story so that the first cached run starts from the page, as all the later ones
    // do.
    CloseStory();

    std::vector<double> fromCache;
    for (int run = 0; run < runs; ++run) {
        // The download above has filled the cache, so a single press is enough here. One failed
        // run ends the program, so the figures cover full sets of runs only.
        const double elapsed = PlayToFirstPicture(launcher);
        if (elapsed < 0) {
            std::fprintf(stderr, "bench_synopsis_play: the story did not open from the cache\n");
            return 1;
        }
        fromCache.push_back(elapsed);
        CloseStory();
    }
    // Sorting puts the best run first and the worst last. The median is the entry at size / 2: the
    // third of five, or the upper of the middle two when the count is even.
    std::sort(fromCache.begin(), fromCache.end());

    std::printf("synopsis Play to the story's first picture, a %.1f MB bundle (%d pictures of 1280 x 1024):\n",
                static_cast<double>(bundleBytes) / (1024.0 * 1024.0), kLayers);
    std::printf("  over loopback: %.1f ms (download %.1f ms, then Play to first picture %.1f ms)\n",
                downloaded + opened, downloaded, opened);
    std::printf("  from the cache: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs\n",
                fromCache[fromCache.size() / 2], fromCache.front(), fromCache.back(), runs);

    // The network thread stops first, so that no late answer arrives while the objects are being
    // cleared. The renderer goes after the objects, and the clock after both.
    NetworkThread::Get().Shutdown();
    Runtime::Get().Reset();
    RenderSystem::Shutdown();
    SetActiveClock(nullptr);
    fs::remove_all(work);
    return 0;
}
