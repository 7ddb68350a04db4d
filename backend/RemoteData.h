#pragma once
// RemoteData: settings of the single-scene story menu and of the memory card game, from the title-data
// key "RemoteData": {"PrivacyPolicy": ..., "AndroidMinAppVersion": "1.2.0", "MemoryGameData": {"Padding":
// 8, "UncoverTime": 1.5, "ShowHintTime": 2, "Levels": [{"DifficultyName": "Easy", "TotalCards": 8}]}}.
//
// - An empty AndroidMinAppVersion means no minimum.
// - Levels come one per difficulty, in the order of the level buttons.
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
//   NOTE: the field MemoryGameData has the name of its type; inside a class that uses both, name the type
//   as ::MemoryGameData.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One difficulty of the memory card game.
struct MemoryGameDataLevelData {
    std::string DifficultyName;  // the level button's label
    int TotalCards = 0;          // cards in a game at this level

    void Fields(engine::FieldVisitor& v) {
        v.Field("DifficultyName", DifficultyName);
        v.Field("TotalCards", TotalCards);
    }
};

// Layout and timing of the memory card game, and its levels.
struct MemoryGameData {
    float Padding = 0.0f;
    float UncoverTime = 0.0f;   // seconds
    float ShowHintTime = 0.0f;  // seconds
    std::vector<MemoryGameDataLevelData> Levels;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Padding", Padding);
        v.Field("UncoverTime", UncoverTime);
        v.Field("ShowHintTime", ShowHintTime);
        v.Field("Levels", Levels);
    }
};

struct RemoteData {
    std::string PrivacyPolicy;         // privacy text of the story menu's privacy screen
    std::string AndroidMinAppVersion;  // lowest supported app version
    ::MemoryGameData MemoryGameData;

    void Fields(engine::FieldVisitor& v) {
        v.Field("PrivacyPolicy", PrivacyPolicy);
        v.Field("AndroidMinAppVersion", AndroidMinAppVersion);
        v.Field("MemoryGameData", MemoryGameData);
    }
};
