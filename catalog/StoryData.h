#pragma once
// StoryData: the custom data of a story's catalog item, as the story menu reads it. Every value is kept
// as text (the two country lists excepted); an absent value reads as empty, so a story with an empty
// sceneBundleName has no scene bundle (audio and video stories).
// - Parse accepts a JSON object only. A number or a bool where a text is expected is taken as its JSON
//   text ("3", "true"), since the catalog's editors write both; a list entry that is not a text is an error.
// - An empty custom data text reads as an empty object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

struct StoryData {
    std::string sceneName;
    std::string sceneBundleName;
    std::string storyAge;
    std::string minVersionRequired;
    std::string minAppVersionRequired;
    std::string showOnAndroid;
    std::string showOnIOS;
    std::string allowToContinue;
    std::string isContainMusic;
    std::string allowToReplay;
    std::vector<std::string> CountriesAllowed;
    std::vector<std::string> CountriesForbidden;

    // The keys present in the text (showOnAndroid, showOnIOS and isContainMusic are optional on Story).
    bool hasShowOnAndroid = false;
    bool hasShowOnIOS = false;
    bool hasIsContainMusic = false;

    static engine::Result<StoryData> Parse(std::string_view customData);
};
