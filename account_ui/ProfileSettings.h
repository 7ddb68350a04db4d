#pragma once
// ProfileSettings: the settings menu's entries in order (the shipped asset "ProfileSettings.asset", read
// through Resources). Register() makes the type known before a scene references it.
// NOTE: the loaded asset is shared for the run: a row that renames its entry ("Register Log In" to
// "Log Out" and back) changes it for every later build of the menu.
#include <vector>

#include "account_ui/ProfileSettingContent.h"
#include "framework/ConfigAsset.h"

class ProfileSettings : public ConfigAsset {
public:
    ProfileSettings() : ConfigAsset("ProfileSettings") {}

    std::vector<ProfileSettingContent> contentProfile;

    static void Register();
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("contentProfile", contentProfile); }
};
