#pragma once
// ToyData: the den's toy table, a configuration asset listing every toy and every room background in index
// order (the reward ids of the den rules are these indices): a toy's icon, whether it is free (owned from
// the start), its size in a train box and in the strip; the picture behind every toy icon; each
// background's free flag, thumbnail frame and full picture.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - An index outside the lists reads as "no such toy": no picture, size (0, 0), not free.
// - Main thread only.
#include <utility>
#include <vector>

#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/store/Math.h"
#include "rewards/DenBackgroundsData.h"

class ToyData : public ConfigAsset {
public:
    class ToysPrefabData {
    public:
        engine::Ref<engine::Sprite> toyIcon;
        bool isFree = false;
        engine::Vector2 trainSize{0, 0};
        engine::Vector2 scrollSize{0, 0};
        void Fields(engine::FieldVisitor& v) {
            engine::SpriteRefAccess::Visit(v, "toyIcon", toyIcon);
            v.Field("isFree", isFree);
            v.Field("trainSize", trainSize);
            v.Field("scrollSize", scrollSize);
        }
    };

    ToyData() : ConfigAsset("ToyData") {}

    std::vector<ToysPrefabData> toysData;
    engine::Ref<engine::Sprite> toyBackground;
    std::vector<DenBackgroundsData> denBackgroundsData;

    // Every toy, free ones included.
    int GetToysListSize() const { return static_cast<int>(toysData.size()); }
    int GetDenBackgroundsListSize() const { return static_cast<int>(denBackgroundsData.size()); }
    // The toys a rule has to grant.
    int GetEarnableToysCount() const {
        int count = 0;
        for (const ToysPrefabData& toy : toysData) count += toy.isFree ? 0 : 1;
        return count;
    }
    bool IsToyIsFree(int index) const { return ValidToy(index) && toysData[index].isFree; }
    const std::vector<ToysPrefabData>& GetEntireToysData() const { return toysData; }

    // (toy entry i, toyBackground); the entry is nullptr for an unknown index.
    std::pair<const ToysPrefabData*, engine::Sprite*> GetToysData(int index) const {
        return {ValidToy(index) ? &toysData[index] : nullptr, toyBackground.Get()};
    }
    engine::Sprite* GetToySprite(int index) const { return ValidToy(index) ? toysData[index].toyIcon.Get() : nullptr; }
    engine::Vector2 GetTrainToySize(int index) const {
        return ValidToy(index) ? toysData[index].trainSize : engine::Vector2{0, 0};
    }
    engine::Vector2 GetScrollToySize(int index) const {
        return ValidToy(index) ? toysData[index].scrollSize : engine::Vector2{0, 0};
    }
    const DenBackgroundsData* GetBackgroundsData(int index) const {
        return ValidBackground(index) ? &denBackgroundsData[index] : nullptr;
    }
    engine::Sprite* GetBackgroundSprite(int index) const {
        return ValidBackground(index) ? denBackgroundsData[index].orignalBackground.Get() : nullptr;
    }
    bool IsBackgroundFree(int index) const { return ValidBackground(index) && denBackgroundsData[index].isFree; }

    static void Register() { ConfigAsset::Register<ToyData>("ToyData"); }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("toysData", toysData);
        engine::SpriteRefAccess::Visit(v, "toyBackground", toyBackground);
        v.Field("denBackgroundsData", denBackgroundsData);
    }

private:
    bool ValidToy(int index) const { return index >= 0 && index < GetToysListSize(); }
    bool ValidBackground(int index) const { return index >= 0 && index < GetDenBackgroundsListSize(); }
};
