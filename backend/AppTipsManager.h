#pragma once
// AppTipsManager: the tips of the story menu's tips button: an opening text put in front of every tip, and
// the tips. They come from the title-data key "AppTips" through the story menu's backend connection and
// are kept in "cachedAppTips.json" in the app data folder for offline starts; both hold one JSON object
// {"BeginText": "...", "Tips": ["...", ...]} (member names exactly so).
//
// - A Singleton of the menu scene (found, never created). When it wakes it loads the file; a first start
//   without the file writes an empty one ({"BeginText":"","Tips":[]}).
// - LoadFromPlayFab(json) takes new tips only while the story menu's backend connection is logged in and
//   the platform reports a reachable network; otherwise the cached tips stay. Tips that cannot be read
//   log one error and change nothing.
// - The file is replaced crash-safely (temporary file, then rename): a crash leaves the old tips or the
//   new ones.
// - GetRandomTips() picks any tip and remembers it; GetNextTips() moves on from the one shown last,
//   wrapping round. Both give the opening text directly followed by the tip, or "" when there are no tips.
// - Main thread only.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/engine/RefField.h"

class AppTipsManager : public Singleton<AppTipsManager> {
public:
    struct AppTipsData {
        std::string BeginText;
        std::vector<std::string> Tips;

        void Fields(engine::FieldVisitor& v) {
            v.Field("BeginText", BeginText);
            v.Field("Tips", Tips);
        }
    };

    static constexpr const char* kCacheFileName = "cachedAppTips.json";

    AppTipsData TipsData;
    int tipIndex = 0;  // the tip shown last

    // <app data folder>/cachedAppTips.json
    static std::filesystem::path CacheFilePath();

    void LoadFromCache();
    void LoadFromPlayFab(const std::string& json);
    void SaveFile();
    std::string GetRandomTips();
    std::string GetNextTips();

protected:
    void Awake() override;

private:
    // One generator for every caller, seeded from the clock once.
    static std::mt19937& Random();
};
