#pragma once
// StoryLicenseManager: whether a story may be listed in the user's country (content rights by country).
// A component without fields placed in the menu scene; its answers are static.
// - No country lists: always shown. An allowed list wins over a forbidden one: with one, the story shows
//   exactly when the country is in it (exact, case-sensitive). Otherwise it hides exactly when the
//   country is in the forbidden list.
// - The country is the player profile's (PlayFabManager::PlayerProfileCountryCode), or when that is blank
//   the stored "COUNTRY::CODE"; with neither it is empty, so an allowed list hides the story.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"

class Story;

class StoryLicenseManager : public engine::ScriptBehaviour {
public:
    StoryLicenseManager() { OptOutOfFrameCalls(); }

    static bool CanShowContent(const Story& story) { return CanShowContent_Country(story); }
    static bool CanShowContent_Country(const Story& story);
};
