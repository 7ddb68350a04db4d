#pragma once
// AvatarDisplay: the avatar table, a configuration asset (resources/Avatars/AvatarDisplay.asset) listing
// the avatars in avatar-index order. A child profile's avatarIndex names its entry.
// - Get(index) is the entry at index, or nullptr for an index outside contents (negative included): a
//   profile whose stored index the table does not hold shows no avatar rather than another child's.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - Main thread only.
#include <vector>

#include "framework/ConfigAsset.h"
#include "rewards/AvatarContentTypeItem.h"

class AvatarDisplay : public ConfigAsset {
public:
    AvatarDisplay() : ConfigAsset("AvatarDisplay") {}

    std::vector<AvatarContentTypeItem> contents;

    const AvatarContentTypeItem* Get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= contents.size()) return nullptr;
        return &contents[static_cast<std::size_t>(index)];
    }

    static void Register() { ConfigAsset::Register<AvatarDisplay>("AvatarDisplay"); }

    void Fields(engine::FieldVisitor& v) override { v.Field("contents", contents); }
};
