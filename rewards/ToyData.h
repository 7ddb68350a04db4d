#pragma once
// ToyData: the den's toy table, a configuration asset listing every toy and every background in index
// order (the reward ids of the den rules are these indices): whether a toy is free (owned from the start)
// and its icon, and each background's pictures.
// - GetToySprite(i) and GetBackgroundSprite(i) are nullptr for an index the table does not hold.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - Main thread only.
#include <vector>

#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "rewards/DenBackgroundsData.h"

class ToyData : public ConfigAsset {
public:
    class ToysPrefabData {
    public:
        engine::Ref<engine::Sprite> toyIcon;
        bool isFree = false;
        void Fields(engine::FieldVisitor& v) {
            engine::SpriteRefAccess::Visit(v, "toyIcon", toyIcon);
            v.Field("isFree", isFree);
        }
    };

    ToyData() : ConfigAsset("ToyData") {}

    std::vector<ToysPrefabData> toysData;
    std::vector<DenBackgroundsData> denBackgroundsData;

    // Every toy, free ones included.
    int GetToysListSize() const { return static_cast<int>(toysData.size()); }
    int GetDenBackgroundsListSize() const { return static_cast<int>(denBackgroundsData.size()); }

    // Toy i's icon.
    engine::Sprite* GetToySprite(int i) const {
        return i >= 0 && i < GetToysListSize() ? toysData[static_cast<std::size_t>(i)].toyIcon.Get() : nullptr;
    }
    // Background i's full picture.
    engine::Sprite* GetBackgroundSprite(int i) const {
        return i >= 0 && i < GetDenBackgroundsListSize()
                   ? denBackgroundsData[static_cast<std::size_t>(i)].orignalBackground.Get()
                   : nullptr;
    }

    static void Register() { ConfigAsset::Register<ToyData>("ToyData"); }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("toysData", toysData);
        v.Field("denBackgroundsData", denBackgroundsData);
    }
};
