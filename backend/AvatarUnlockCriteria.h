#pragma once
// AvatarUnlockCriteria: the thresholds of the avatars, from the title-data key "AvatarUnlockCriteria":
// {"avatarUnlockCriteria": [{"Name": ..., "Content": 3, "Avatars": 1, "Toys": 1, "Awards": 0,
// "Backgrounds": 0}, ...]}, one entry per avatar in avatar order. An avatar is unlocked when the child's
// count of finished content of all types reaches Content and the counts of avatars, toys, awards and
// backgrounds each reach theirs.
// Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One avatar and its thresholds.
struct AvatarUnlockCriteriaObject {
    std::string Name;
    int Content = 0;
    int Avatars = 0;
    int Toys = 0;
    int Awards = 0;
    int Backgrounds = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Content", Content);
        v.Field("Avatars", Avatars);
        v.Field("Toys", Toys);
        v.Field("Awards", Awards);
        v.Field("Backgrounds", Backgrounds);
    }
};

struct AvatarUnlockCriteria {
    std::vector<AvatarUnlockCriteriaObject> avatarUnlockCriteria;

    void Fields(engine::FieldVisitor& v) { v.Field("avatarUnlockCriteria", avatarUnlockCriteria); }
};
