/*
 * Answers questions about a featured character by scanning the record list for its id. The getters
 * share one private look-up and each turns a miss into its own fallback. Nothing is cached, so a
 * change to the list shows at the next call.
 */
#include "framework/FeaturesData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

void FeaturesData::Register() { ConfigAsset::Register<FeaturesData>("FeaturesData"); }

// The result points into the vector's storage, so it must not be kept once data may grow or be
// reloaded.
const FeatureData* FeaturesData::Find(std::string_view id) const {
    for (const FeatureData& feature : data)
        if (feature.id == id) return &feature;
    return nullptr;
}

engine::Ref<engine::GameObject> FeaturesData::GetPrefab(std::string_view id) const {
    const FeatureData* feature = Find(id);
    return feature ? feature->prefabToUse : engine::Ref<engine::GameObject>();
}

float FeaturesData::GetTargetScale(std::string_view id) const {
    const FeatureData* feature = Find(id);
    return feature ? feature->defaultScale : FeatureData::kDefaultScale;
}

std::string FeaturesData::GetDefaultTapAnimName(std::string_view id) const {
    const FeatureData* feature = Find(id);
    // A string_view does not convert to std::string implicitly, hence the explicit construction.
    return feature ? feature->tapAnimName : std::string(FeatureData::kDefaultTapAnimName);
}

engine::Vector2 FeaturesData::GetTargetPos(std::string_view id) const {
    const FeatureData* feature = Find(id);
    return feature ? feature->defaultPos : FeatureData::kDefaultPos;
}

void FeaturesData::PrintIDs() const {
    nlohmann::json ids = nlohmann::json::array();
    for (const FeatureData& feature : data) ids.push_back(feature.id);
    engine::Debug::Log(ids.dump());
}
