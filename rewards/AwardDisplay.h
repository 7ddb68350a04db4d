#pragma once
// AwardDisplay: the award table, a configuration asset (resources/Awards/AwardDisplay.asset) listing the
// awards in award-index order: award i is entry i here and row i of the "RewardsUnlockCriteria" title data.
// - Get(index) is the entry at index, or nullptr for an index outside contents.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - Main thread only.
#include <vector>

#include "framework/ConfigAsset.h"
#include "rewards/AwardContentTypeItem.h"

class AwardDisplay : public ConfigAsset {
public:
    AwardDisplay() : ConfigAsset("AwardDisplay") {}

    std::vector<AwardContentTypeItem> contents;

    const AwardContentTypeItem* Get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= contents.size()) return nullptr;
        return &contents[static_cast<std::size_t>(index)];
    }

    static void Register() { ConfigAsset::Register<AwardDisplay>("AwardDisplay"); }

    void Fields(engine::FieldVisitor& v) override { v.Field("contents", contents); }
};
