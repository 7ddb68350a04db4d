#include "backend/RemoteTextLoaderManager.h"

#include "backend/TitleDataManager.h"

RemoteTextLoaderManager::RemoteData RemoteTextLoaderManager::GetData() {
    RemoteData copy;
    TitleDataManager* config = TitleDataManager::SharedManager();
    if (!config || !config->RemoteData()) return copy;
    const ::RemoteData& source = *config->RemoteData();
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
