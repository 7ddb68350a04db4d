#pragma once
// What the bundle and content-system tests start from: a clean runtime on a virtual clock, a fresh
// temporary folder as the app data folder, a cpp-httplib server on 127.0.0.1 (free port) serving files
// the test puts there and counting requests per path, and a builder that writes a small bundle as a
// folder and zips it with libzip. StepUntil steps frames with the shared hang guard of
// tests/support/Wait.h.
#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/BundleCache.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Wait.h"

namespace bundletest {

using namespace engine;
using nlohmann::json;

// A component that refers to bundle files, and notes what it saw when it woke.
class Badge : public Behaviour {
public:
    Ref<Texture> picture;
    Ref<GameObject> prefab;
    std::string label;
    bool awake = false;
    bool pictureAtAwake = false;

    void Fields(FieldVisitor& v) override {
        v.Field("picture", picture);
        v.Field("prefab", prefab);
        v.Field("label", label);
    }

protected:
    void Awake() override {
        awake = true;
        pictureAtAwake = picture.Get() != nullptr;
    }
};

inline void RegisterTestTypes() {
    RegisterEngineComponents();
    ComponentRegistry::Register<Badge>("BundleTestBadge");
}

// A 2x2 PNG.
inline std::string TinyPng() {
    Texture texture(2, 2);
    texture.Fill(Color(1, 0, 0, 1));
    std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Zips every file under `folder` into `zipFile`, with paths relative to the folder.
inline void ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& zipFile) {
    int code = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open failed with " << code;
    std::vector<std::unique_ptr<std::string>> contents;  // must outlive zip_close
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        contents.push_back(std::make_unique<std::string>(ReadFile(entry.path())));
        zip_source_t* source = zip_source_buffer(archive, contents.back()->data(), contents.back()->size(), 0);
        ASSERT_NE(source, nullptr);
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A bundle as files: manifest fields plus whatever else the test puts in `files`. By default one scene
// document ("<Scene>": scenes/<Scene>.json) with a Transform-only object, and a tiny PNG listed as asset
// "Dot".
struct TestBundle {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;
    json scenes = json::object();
    json assets = json::object();
    std::map<std::string, std::string> files;
    // When set, manifest.json holds exactly this text.
    std::optional<std::string> manifestText;

    static TestBundle WithScene(std::string name, std::string hash, const std::string& sceneName) {
        TestBundle bundle;
        bundle.name = std::move(name);
        bundle.hash = std::move(hash);
        bundle.scenes[sceneName] = "scenes/" + sceneName + ".json";
        bundle.files["scenes/" + sceneName + ".json"] =
            json{
                {"scene", sceneName},
                {"objects",
                 json::array({{{"name", sceneName + "Root"},
                               {"components", json::array({{{"type", "Transform"}, {"localPosition", {1, 2, 0}}}})}}})}}
                .dump();
        bundle.assets["Dot"] = "images/dot.png";
        bundle.files["images/dot.png"] = TinyPng();
        return bundle;
    }

    std::string Manifest() const {
        if (manifestText) return *manifestText;
        return json{
            {"name", name}, {"hash", hash}, {"dependencies", dependencies}, {"scenes", scenes}, {"assets", assets}}
            .dump(2);
    }

    void WriteFolder(const std::filesystem::path& folder) const {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!manifestText || !manifestText->empty()) WriteFile(folder / "manifest.json", Manifest());
        for (const auto& [path, bytes] : files) WriteFile(folder / path, bytes);
    }

    // The bundle as zip bytes, built from a folder under `work`.
    std::string Zip(const std::filesystem::path& work) const {
        const auto folder = work / ("src-" + name + "-" + hash);
        WriteFolder(folder);
        const auto zipFile = work / (name + "-" + hash + ".zip");
        ZipFolder(folder, zipFile);
        return ReadFile(zipFile);
    }
};

using Gate = testsupport::Gate;

class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        SetActiveClock(&clock_);
        ResetAll();
        MainThreadDispatcher::Install();
        std::string pattern = (std::filesystem::temp_directory_path() / "bundle-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Application::SetPersistentDataPath(temp_ / "data");

        loopback_.server().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        });
        ASSERT_TRUE(loopback_.Start()) << "the loopback server did not come up";
    }

    void TearDown() override {
        gate_.Open();
        NetworkThread::Get().Shutdown();
        loopback_.Stop();
        ResetAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    static void ResetAll() { engine::ResetRegistry::RunAll(); }

    // ---- the server ----
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    // This path sends its first half, then waits for gate() before sending the rest.
    void HoldHalfway(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_ = path;
    }
    // Requests the server saw for `path`, and for any path.
    int Hits(const std::string& path) const { return loopback_.RequestCount(path); }
    int TotalHits() const { return loopback_.RequestCount(); }
    std::string Url(const std::string& path) const { return loopback_.url(path); }
    Gate& gate() { return gate_; }

    // ---- frames ----
    static bool StepUntil(const std::function<bool()>& done) { return testsupport::StepFramesUntil(done); }
    template <class Op>
    static bool StepUntilDone(const std::shared_ptr<Op>& op) {
        return op && StepUntil([&] { return op->isDone(); });
    }
    static void Frame() { Runtime::Get().StepFrames(1); }

    // Regular files under a folder (hidden ones too), relative paths.
    static std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec)) return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> CachedBundleFiles() {
        std::vector<std::string> out;
        for (const std::string& name : FilesUnder(BundleCache::Root()))
            if (name.ends_with(".bundle")) out.push_back(name);
        return out;
    }

    const std::filesystem::path& Temp() const { return temp_; }

private:
    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::string body;
        bool hold = false;
        {
            std::lock_guard lock(mutex_);
            auto it = files_.find(request.path);
            if (it == files_.end()) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            body = it->second;
            hold = request.path == held_;
        }
        if (!hold) {
            response.set_content(body, "application/octet-stream");
            return;
        }
        auto shared = std::make_shared<std::string>(std::move(body));
        response.set_content_provider(shared->size(), "application/octet-stream",
                                      [this, shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          const std::size_t half = shared->size() / 2;
                                          if (offset >= half && !gate_.Wait()) return false;
                                          const std::size_t end = offset < half ? half : shared->size();
                                          const std::size_t n = std::min(length, end - offset);
                                          sink.write(shared->data() + offset, n);
                                          return true;
                                      });
    }

    VirtualClock clock_;
    std::filesystem::path temp_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::string held_;
    Gate gate_{std::chrono::seconds(10)};
    // Last, so it stops before the files and the gate its route uses go away.
    testsupport::LoopbackServer loopback_;
};

}  // namespace bundletest
