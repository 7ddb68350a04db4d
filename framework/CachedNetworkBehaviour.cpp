#include "framework/CachedNetworkBehaviour.h"

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

namespace {

constexpr const char* kTimeOutMethod = "TimeOut";

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterTimeOut() {
    static const bool registered =
        engine::MethodRegistry::Register<CachedNetworkBehaviour>(kTimeOutMethod, &CachedNetworkBehaviour::TimeOut);
    (void)registered;
}

}  // namespace

std::filesystem::path CachedNetworkBehaviour::CacheFilePath() const {
    return engine::Application::PersistentDataPath() / GetCacheFileName();
}

engine::Result<std::string> CachedNetworkBehaviour::GetCachedJson() const {
    const std::filesystem::path path = CacheFilePath();
    engine::Result<std::string> text = engine::ReadWholeFile(path);
    if (!text) return text;
    if (!engine::JsonText::Accepts(*text)) {
        // A half-written, damaged or absurdly deep file: the shipped copy stands in for it, and replaces it
        // so the next start reads a good file. One line, with the path only (the text can hold credentials).
        const std::filesystem::path seedPath = engine::Application::StreamingAssetsPath() / GetCacheFileName();
        engine::Result<std::string> seed = engine::ReadWholeFile(seedPath);
        if (!seed || !engine::JsonText::Accepts(*seed)) {
            engine::Debug::LogWarning("CachedNetworkBehaviour: " + path.string() +
                                      " does not parse and there is no usable shipped copy; going on without it");
            return engine::Error(path.string() + ": the cache does not parse");
        }
        engine::Debug::LogWarning("CachedNetworkBehaviour: " + path.string() +
                                  " does not parse; replaced by the shipped copy");
        (void)engine::WriteFileAtomically(path, *seed);
        return seed;
    }
    // The path only: the text can hold credentials, and log lines may leave the device.
    engine::Debug::Log("Android File cache Json File path is " + path.string());
    return text;
}

engine::Status CachedNetworkBehaviour::SaveCache(const std::string& json) const {
    // NOTE: written through a temporary and a rename, never "delete, then write": a crash between the two
    // would leave no cache at all, and the next offline start would have nothing to show.
    return engine::WriteFileAtomically(CacheFilePath(), json);
}

void CachedNetworkBehaviour::SetupTimeOut(float seconds) {
    RegisterTimeOut();
    hasTimedOut = false;
    Invoke(kTimeOutMethod, seconds);
}

void CachedNetworkBehaviour::CancelTimeOut() { CancelInvoke(kTimeOutMethod); }

void CachedNetworkBehaviour::TimeOut() {
    hasTimedOut = true;
    OnTimedOut();
}

void CachedNetworkBehaviour::GotReady() {
    isReadyToFetchData = true;
    OnReadyToFetchData();
}

void CachedNetworkBehaviour::Start() {
    NetworkBehaviour::Start();
    StartCoroutine(CheckToLoadFromStreamingAssets());
}

void CachedNetworkBehaviour::OnDestroy() {
    CancelTimeOut();
    OnDataFetched.Clear();
    NetworkBehaviour::OnDestroy();
}

engine::Routine CachedNetworkBehaviour::CheckToLoadFromStreamingAssets() {
    const std::string fileName = GetCacheFileName();
    const std::filesystem::path cachePath = engine::Application::PersistentDataPath() / fileName;
    if (engine::FileExists(cachePath)) {
        GotReady();
        co_return;
    }

    // The shipped copy is read the way every other shipped file is, through a file:// request, so a
    // packaged build that keeps its assets elsewhere only changes the URL.
    auto request =
        engine::WebRequest::Get(engine::Url::FromFilePath(engine::Application::StreamingAssetsPath() / fileName));
    request->SendWebRequest(this);
    while (!request->isDone()) {
        engine::Debug::Log("Android Loading..");
        co_await engine::NextFrame{};
    }
    const std::string seed = request->result() == engine::WebRequest::Result::Success && request->downloadHandler()
                                 ? request->downloadHandler()->text()
                                 : std::string();
    if (!seed.empty()) {
        engine::Debug::Log("Android Loaded!");
        const engine::Status written = engine::WriteFileAtomically(cachePath, seed);
        if (!written)
            engine::Debug::LogWarning("CachedNetworkBehaviour: could not seed " + fileName + ": " + written.error());
    } else if (request->result() != engine::WebRequest::Result::Success) {
        // The manager goes on from its built-in defaults; the next start tries the seed again.
        engine::Debug::LogWarning("CachedNetworkBehaviour: could not read the shipped " + fileName +
                                  "; nothing seeded");
    } else {
        // NOTE: an empty answer (a folder in the file's place reads as one) must not become the cache: an
        // existing file is never seeded again, so an empty one would stand in for the seed for good.
        engine::Debug::LogWarning("CachedNetworkBehaviour: the shipped " + fileName + " is empty; nothing seeded");
    }
    request.reset();
    GotReady();
}
