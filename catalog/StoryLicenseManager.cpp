/*
 * Decides from a story's two country lists whether it may be shown, and looks the country up only
 * when at least one list has entries.
 */
#include "catalog/StoryLicenseManager.h"

#include <algorithm>
#include <string>

#include "backend/PlayFabManager.h"
#include "catalog/Story.h"
#include "platform/engine/Preferences.h"

namespace {

std::string Country() {
    std::string code;
    if (PlayFabManager* backend = PlayFabManager::Instance()) code = backend->PlayerProfileCountryCode;
    if (code.find_first_not_of(" \t\r\n") == std::string::npos)
        code = engine::Preferences::GetString("COUNTRY::CODE", "");
    return code;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool StoryLicenseManager::CanShowContent_Country(const Story& story) {
    if (story.CountriesAllowed.empty() && story.CountriesForbidden.empty()) return true;
    const std::string country = Country();
    if (!story.CountriesAllowed.empty()) return Contains(story.CountriesAllowed, country);
    // Reached only with an empty allowed list. An unknown country is an empty string, so the story
    // stays visible unless the forbidden list itself holds an empty entry.
    return !Contains(story.CountriesForbidden, country);
}
