#pragma once
// RewardsUnlockCriteria: the thresholds of the awards, from the title-data key "RewardsUnlockCriteria":
// {"rewardsUnlockCriteria": [{"Name": ..., "Audio": 0, "Video": 0, "Picture": 2, "Games": 0,
// "Interactive": 2}, ...]}, one entry per award in award order. An award of a content type is unlocked
// when the child's count of finished content of that type reaches the award's threshold for the type.
// Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One award and its threshold per content type.
struct RewardsUnlockCriteriaobject {
    std::string Name;
    int Audio = 0;
    int Video = 0;
    int Picture = 0;
    int Games = 0;
    int Interactive = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Audio", Audio);
        v.Field("Video", Video);
        v.Field("Picture", Picture);
        v.Field("Games", Games);
        v.Field("Interactive", Interactive);
    }
};

struct RewardsUnlockCriteria {
    std::vector<RewardsUnlockCriteriaobject> rewardsUnlockCriteria;

    void Fields(engine::FieldVisitor& v) { v.Field("rewardsUnlockCriteria", rewardsUnlockCriteria); }
};
