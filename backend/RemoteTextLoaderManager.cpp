#include "backend/RemoteTextLoaderManager.h"

#include <optional>

#include "backend/PlayFabManager.h"
#include "backend/RemoteConfigRecord.h"
#include "backend/RemoteData.h"
#include "backend/TitleDataManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace {

// The story menu's copy, and whether the cache file has been looked at in this process.
std::optional<::RemoteData>& StoryMenuCopy() {
    static std::optional<::RemoteData> copy;
    return copy;
}
bool cacheRead = false;

void ReadCacheOnce() {
    if (cacheRead) return;
    cacheRead = true;
    const std::filesystem::path path = RemoteTextLoaderManager::CacheFilePath();
    if (!engine::FileExists(path)) return;
    engine::Result<std::string> text = engine::ReadWholeFile(path);
    if (!text) {
        engine::Debug::LogError("RemoteTextLoaderManager: could not read the cached remote data: " + text.error());
        return;
    }
    // An unreadable file is logged by the reader; the app then goes on without a minimum.
    if (auto record = RemoteConfigRecord::Read<::RemoteData>(RemoteTextLoaderManager::kCacheFileName, *text))
        StoryMenuCopy() = std::move(*record);
}

}  // namespace

std::filesystem::path RemoteTextLoaderManager::CacheFilePath() {
    return engine::Application::PersistentDataPath() / kCacheFileName;
}

RemoteTextLoaderManager::RemoteData RemoteTextLoaderManager::CopyOf(const ::RemoteData& source) {
    RemoteData copy;
    copy.PrivacyPolicy = source.PrivacyPolicy;
    copy.AndroidMinAppVersion = source.AndroidMinAppVersion;
    copy.MemoryGameData.Padding = source.MemoryGameData.Padding;
    copy.MemoryGameData.UncoverTime = source.MemoryGameData.UncoverTime;
    copy.MemoryGameData.ShowHintTime = source.MemoryGameData.ShowHintTime;
    copy.MemoryGameData.Levels.reserve(source.MemoryGameData.Levels.size());
    for (const MemoryGameDataLevelData& level : source.MemoryGameData.Levels)
        copy.MemoryGameData.Levels.push_back(MemoryGameLevel{level.DifficultyName, level.TotalCards});
    return copy;
}

RemoteTextLoaderManager::RemoteData RemoteTextLoaderManager::GetData() {
    if (TitleDataManager* config = TitleDataManager::SharedManager(); config && config->RemoteData())
        return CopyOf(*config->RemoteData());
    ReadCacheOnce();
    if (const auto& copy = StoryMenuCopy()) return CopyOf(*copy);
    return {};
}

void RemoteTextLoaderManager::LoadFromPlayFab(const std::string& json) {
    const PlayFabManager* backend = PlayFabManager::Instance();
    if (!backend || !backend->loggedIn || InternetChecker::InternetReachability() == 0) return;
    ::RemoteData fresh;
    if (!json.empty()) {
        auto record = RemoteConfigRecord::Read<::RemoteData>("RemoteData", json);
        if (!record) return;
        fresh = std::move(*record);
    }
    StoryMenuCopy() = fresh;
    // What the backend says now wins over an older file, also when the file cannot be written.
    cacheRead = true;
    if (engine::Status written = engine::WriteFileAtomically(CacheFilePath(), RemoteConfigRecord::Write(fresh));
        !written)
        engine::Debug::LogError("RemoteTextLoaderManager: could not save the remote data: " + written.error());
}

void RemoteTextLoaderManager::ResetForTests() {
    StoryMenuCopy().reset();
    cacheRead = false;
}
