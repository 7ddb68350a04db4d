/*
 * Keeps one set of tips in memory and passes it between the cache file, the backend's JSON and the
 * callers that show a tip. Waking fills TipsData from the file; a later backend load replaces it
 * whole and writes it back. Both pickers share tipIndex, so a random pick also moves the point
 * from which the next one continues.
 */
#include "backend/AppTipsManager.h"

#include <chrono>

#include "backend/PlayFabManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonRecord.h"

std::filesystem::path AppTipsManager::CacheFilePath() {
    return engine::Application::PersistentDataPath() / kCacheFileName;
}

std::mt19937& AppTipsManager::Random() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

void AppTipsManager::Awake() {
    Singleton<AppTipsManager>::Awake();
    LoadFromCache();
}

void AppTipsManager::LoadFromCache() {
    const std::filesystem::path path = CacheFilePath();
    if (!engine::FileExists(path)) {
        TipsData = AppTipsData{};
        SaveFile();
        return;
    }
    // A failed read returns without saving, so the existing file is not overwritten with empty
    // tips.
    engine::Result<std::string> text = engine::ReadWholeFile(path);
    if (!text) {
        engine::Debug::LogError("AppTipsManager: could not read the cached tips: " + text.error());
        return;
    }
    // FromJson leaves TipsData as it was when the text does not read.
    if (engine::Status read = engine::JsonRecord::FromJson(*text, TipsData); !read)
        engine::Debug::LogError("AppTipsManager: the cached tips could not be read: " + read.error());
}

void AppTipsManager::LoadFromPlayFab(const std::string& json) {
    PlayFabManager* backend = PlayFabManager::Instance();
    if (!backend || !backend->loggedIn || InternetChecker::InternetReachability() == 0) return;
    AppTipsData fresh;
    if (engine::Status read = engine::JsonRecord::FromJson(json, fresh); !read) {
        engine::Debug::LogError("AppTipsManager: the tips from the backend could not be read: " + read.error());
        return;
    }
    // Parsing went into a separate object, so TipsData changes only after a complete read. If the
    // save then fails, the new tips still serve this run. tipIndex is not reset here.
    TipsData = std::move(fresh);
    SaveFile();
}

void AppTipsManager::SaveFile() {
    const std::string text = engine::JsonRecord::ToText(TipsData);
    if (engine::Status written = engine::WriteFileAtomically(CacheFilePath(), text); !written)
        engine::Debug::LogError("AppTipsManager: could not save the tips: " + written.error());
}

std::string AppTipsManager::GetRandomTips() {
    if (TipsData.Tips.empty()) {
        engine::Debug::Log("AppTipsManager: there are no tips to show");
        return {};
    }
    // Both bounds are inclusive, hence size - 1; the empty check above keeps the range from
    // becoming 0 to -1.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(TipsData.Tips.size()) - 1);
    tipIndex = pick(Random());
    return TipsData.BeginText + TipsData.Tips[static_cast<std::size_t>(tipIndex)];
}

std::string AppTipsManager::GetNextTips() {
    const int count = static_cast<int>(TipsData.Tips.size());
    ++tipIndex;
    // With three tips, index 2 steps to 3 and wraps to 0. The same test catches an index left over
    // from a longer list.
    if (tipIndex > count - 1) tipIndex = 0;
    if (count == 0) {
        engine::Debug::LogError("AppTipsManager: there are no tips to show");
        return {};
    }
    // A tip index set from outside may be below 0.
    if (tipIndex < 0) tipIndex = 0;
    return TipsData.BeginText + TipsData.Tips[static_cast<std::size_t>(tipIndex)];
}
