#pragma once
// ToyData: the den's toy table, a configuration asset listing every toy in toy-index order (the reward ids
// of the den rules are these indices). For now it holds what the reward rules read: whether a toy is free
// (owned from the start) and the number of toys.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - Main thread only.
#include <vector>

#include "framework/ConfigAsset.h"

class ToyData : public ConfigAsset {
public:
    class ToysPrefabData {
    public:
        bool isFree = false;
        void Fields(engine::FieldVisitor& v) { v.Field("isFree", isFree); }
    };

    ToyData() : ConfigAsset("ToyData") {}

    std::vector<ToysPrefabData> toysData;

    // Every toy, free ones included.
    int GetToysListSize() const { return static_cast<int>(toysData.size()); }

    static void Register() { ConfigAsset::Register<ToyData>("ToyData"); }

    void Fields(engine::FieldVisitor& v) override { v.Field("toysData", toysData); }
};
