#pragma once
// RemoteTextLoaderManager: hands out the story menu's remote texts and the memory card game's settings, as
// a value copy of the "RemoteData" record of the remote configuration (TitleDataManager).
//
// - GetData() builds a new value on every call: the caller owns it, level list included, and nothing it
//   changes reaches the remote configuration or another caller's copy.
// - Before the remote configuration has loaded (no shared TitleDataManager, or no "RemoteData" yet) it
//   returns an empty value: no privacy text, no minimum app version, no levels.
// - The component carries no state of its own. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

class RemoteTextLoaderManager : public engine::MonoBehaviour {
public:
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
};
