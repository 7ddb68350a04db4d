#pragma once
// CachedNetworkBehaviour: the base of a manager that keeps its data as one JSON file in the app data
// folder (the catalog, the remote configuration). The subclass names the file, parses, fetches and
// raises OnDataFetched after every load; the base does the rest:
//
// - Seeding, at the first frame: when the cache file is missing it is copied from the read-only copy of
//   the same name shipped in Application::StreamingAssetsPath() (read as a file:// web request, one frame
//   at a time). Whether that worked or not, readiness is then announced once: isReadyToFetchData is set
//   and OnReadyToFetchData() runs. With the file already there this happens in the first frame, and the
//   shipped copy is not read. A shipped copy that cannot be read, or is empty, writes nothing.
// - GetCachedJson() reads the file; SaveCache() replaces it crash-safely (temporary file, then rename),
//   so a crash leaves the old or the new file, never none. File errors come back as values, and the text
//   never reaches the log: a cache file can hold credentials.
// - One named time-out: SetupTimeOut(seconds) clears hasTimedOut and schedules one delayed call of
//   "TimeOut" (two set-ups without a cancel schedule two); TimeOut() sets hasTimedOut and calls
//   OnTimedOut(). The subclass drops an answer that arrives while hasTimedOut is set. Delayed calls keep
//   running while the object is inactive.
// - A subclass that overrides Start or OnDestroy calls the base's (seeding; cancelling the time-out and
//   dropping every OnDataFetched subscriber).
// - Main thread only.
#include <filesystem>
#include <string>

#include "framework/NetworkBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/store/Result.h"

namespace engine {
class Routine;
}

class CachedNetworkBehaviour : public NetworkBehaviour {
public:
    // Raised by the subclass after each load, from the backend or from the cache.
    engine::Event<> OnDataFetched;

    bool isReadyToFetchData = false;  // the cache file is in place, or seeding has ended; set by the base
    bool isProcessingData = false;    // a fetch is under way; set and cleared by the subclass
    bool hasInitialized = false;      // the subclass's start-up signal has arrived; set by the subclass
    bool hasTimedOut = false;         // the pending time-out fired; cleared by the next SetupTimeOut

    // <app data folder>/<GetCacheFileName()>.
    std::filesystem::path CacheFilePath() const;

    // The whole cache file; an error (path and reason, nothing logged) when it is missing or unreadable.
    engine::Result<std::string> GetCachedJson() const;
    // Replaces the whole cache file with json, crash-safely. On failure the old file is left as it was.
    engine::Status SaveCache(const std::string& json) const;

    void SetupTimeOut(float seconds);
    void CancelTimeOut();
    void TimeOut();
    // Marks the cache ready and announces it, as the end of seeding does.
    void GotReady();

    virtual void LoadDataFromCache() = 0;
    // The bare file name, e.g. "cache_catalog.json".
    virtual std::string GetCacheFileName() const = 0;
    virtual void OnReadyToFetchData() = 0;
    virtual void OnTimedOut() {}

protected:
    CachedNetworkBehaviour() = default;

    void Start() override;
    void OnDestroy() override;

    engine::Routine CheckToLoadFromStreamingAssets();
};
