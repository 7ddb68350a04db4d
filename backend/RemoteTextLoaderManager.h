#pragma once
// RemoteTextLoaderManager: hands out the story menu's remote texts and the memory card game's settings, as
// a value copy of the "RemoteData" record of the remote configuration.
//
// - GetData() builds a new value on every call: the caller owns it, level list included, and nothing it
//   changes reaches the remote configuration or another caller's copy.
// - Where the record comes from: the shared TitleDataManager's "RemoteData" once it has loaded (the catalog
//   front end). The story menu has no TitleDataManager: its backend connection (PlayFabManager) walks its own
//   title data and passes the "RemoteData" value to LoadFromPlayFab, which keeps it in memory and in
//   "remoteData.json" in the app data folder, so an offline start still knows the lowest supported version.
//   Without either (first start, nothing fetched yet) GetData() returns an empty value: no privacy text, no
//   minimum app version, no levels.
// - LoadFromPlayFab takes a value only while the story menu's connection is logged in and the network is
//   reachable; a value that does not read is logged (by the record reader) and the copy stays as it was.
//   An empty text stands for title data without "RemoteData": no minimum from now on.
// - The cache file is read at most once per process, on the first GetData() that needs it.
// - Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

struct RemoteData;

class RemoteTextLoaderManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kCacheFileName = "remoteData.json";

    struct MemoryGameLevel {
        std::string DifficultyName;  // the level button's label
        int TotalCards = 0;          // cards in a game at this level
    };

    struct MemoryGameData {
        float Padding = 0.0f;
        float UncoverTime = 0.0f;   // seconds
        float ShowHintTime = 0.0f;  // seconds
        std::vector<MemoryGameLevel> Levels;
    };

    struct RemoteData {
        std::string PrivacyPolicy;
        RemoteTextLoaderManager::MemoryGameData MemoryGameData;
        std::string AndroidMinAppVersion;  // empty: no minimum
    };

    static RemoteData GetData();

    // The story menu's "RemoteData" title-data value (see the header comment).
    static void LoadFromPlayFab(const std::string& json);
    // <app data folder>/remoteData.json
    static std::filesystem::path CacheFilePath();
    // Forgets the story menu's copy; the cache file is read again on the next GetData().
    static void ResetForTests();

private:
    static RemoteData CopyOf(const ::RemoteData& source);
};

inline const engine::ResetRegistration registerRemoteTextLoaderManagerReset{
    engine::ResetStage::AppManagers, "RemoteTextLoaderManager", &RemoteTextLoaderManager::ResetForTests};
