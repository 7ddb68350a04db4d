#pragma once
// TipsDataArray: the tips of the rewards screens, from the title-data key "tips_data":
// {"TipsDataObjects": [{"TipID": 1, "Content": "..."}, ...]}. Plain data; read and written through
// RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One tip: its number (shown as the tip's label) and its text.
struct TipsDataObject {
    int TipID = 0;
    std::string Content;

    void Fields(engine::FieldVisitor& v) {
        v.Field("TipID", TipID);
        v.Field("Content", Content);
    }
};

struct TipsDataArray {
    std::vector<TipsDataObject> TipsDataObjects;

    void Fields(engine::FieldVisitor& v) { v.Field("TipsDataObjects", TipsDataObjects); }
};
