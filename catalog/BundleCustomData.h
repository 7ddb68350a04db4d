#pragma once
// QX::BundleCustomData: the custom data of a catalog bundle (one title), field for field as the backend
// stores it; the field names are the JSON keys and must match exactly.
//
// - Read with the field-based JSON reader (Read, Fields): keys match exactly, absent keys and nulls keep
//   the defaults below, unknown keys are ignored, lists are JSON arrays (the country lists arrays of
//   strings). Read() logs one warning naming the bundle for text that is not a JSON object or holds a
//   value of the wrong type, and gives the error; the caller then uses a fresh record's defaults and must
//   not log again. An empty text gives the defaults without a log line.
// - Empty texts stand for keys the backend left out. showOnMac, showOnWindows and the run-time
//   AudioNotPlayingCheckBG read true when absent, and iconVersion reads 1.
// - sceneDataV2 is a JSON array of QX::SceneDataV2 carried as one text; it is parsed each time a scene is
//   chosen, never stored parsed. A sceneDataV2 that does not parse logs one warning per choice and
//   chooses nothing, so the plain sceneName and sceneBundleName are used.
// - A bundle without showOnAndroid is not shown on this platform.
// - The fields marked run-time are written by screens and players while the app runs and mean nothing in
//   stored data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/DottedVersion.h"
#include "catalog/SceneDataV2.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

namespace QX {

struct BundleCustomData {
    std::string sceneDataV2;
    std::string sceneName;
    std::string sceneBundleName;
    std::string storyAge;  // "3-6": lowest age, a hyphen, highest age
    bool showOnAndroid = false;
    bool isContainMusic = false;
    bool showOnIOS = false;
    bool allowToContinue = false;
    bool allowToReplay = false;
    bool showOnMac = true;
    bool showOnWindows = true;
    std::vector<std::string> countriesAllowedV2;
    std::vector<std::string> countriesForbiddenV2;
    bool selectionDownloaded = false;  // run-time
    std::int32_t minVersionRequired = 0;
    std::int32_t iconVersion = 1;
    std::string minVerIOS;
    std::string minVerAndroid;
    std::string minVerMac;
    std::string minVerWin;
    bool AudioEpisode = false;              // run-time
    std::int32_t AudioEpisodeIndex = 0;     // run-time
    std::int32_t similarCategoryCount = 0;  // run-time
    bool AudioNotPlayingCheckBG = true;     // run-time
    bool downloaded = false;
    std::string categoryName;  // run-time
    std::string baseCategory;  // run-time

    // `owner` names the bundle in the log line (its item id).
    static engine::Result<BundleCustomData> Read(std::string_view text, std::string_view owner);

    // The scene to open: the chosen sceneDataV2 entry's sceneName / sceneBundleName for the installed app
    // version, else the plain fields.
    std::string GetSceneName() const;
    std::string GetSceneBundleName() const;

    // The sceneDataV2 entry for the installed app version (engine::Application::Version()), or for
    // `appVersion`: among the entries whose minimum version is older than or equal to the app version,
    // the one with the highest minimum version, and among equal ones the one that stands last in the
    // array. Entries whose minVerAndroid is absent or not a version never qualify. Nothing when
    // sceneDataV2 is empty, does not parse, or no entry qualifies; an installed version that does not
    // parse is logged and chooses nothing.
    std::optional<SceneDataV2> GetTargetSceneData() const;
    std::optional<SceneDataV2> GetTargetSceneData(const DottedVersion& appVersion) const;

    // The numbers before and after the hyphen of storyAge ("3-6" gives 3 and 6). A storyAge that is not
    // two decimal numbers joined by a hyphen logs one warning per read and gives 0.
    std::int32_t MinStoryAge() const;
    std::int32_t MaxStoryAge() const;

    // The region rule of the catalog screens: with a forbidden list, shown unless it holds the code (the
    // allowed list is then not consulted); else with an allowed list, shown only if it holds the code;
    // with neither, shown. Codes compare exactly; an empty code is in no list.
    bool IsShownInRegion(std::string_view regionCode) const;

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
