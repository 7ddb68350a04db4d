#pragma once
// reviews_dataGroup: the user reviews of the reviews panel, from the title-data key "reviews_data":
// {"reviews": [{"username": ..., "date": ..., "review": ..., "starsGiven": 5}, ...]}, shown one item per
// entry in list order. The remote-configuration manager keeps only the list.
// Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One review.
struct reviews_data {
    std::string username;
    std::string date;  // shown as written
    std::string review;
    int starsGiven = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Field("username", username);
        v.Field("date", date);
        v.Field("review", review);
        v.Field("starsGiven", starsGiven);
    }
};

struct reviews_dataGroup {
    std::vector<reviews_data> reviews;

    void Fields(engine::FieldVisitor& v) { v.Field("reviews", reviews); }
};
