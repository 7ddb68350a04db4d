#pragma once
// FeaturesData: a configuration asset (see ConfigAsset) describing the home page's featured characters by
// id: which template to show, its tap animation and where and how large it stands.
//
// - Every look-up takes the first record whose id equals the given id exactly (case matters). An id with no
//   record answers the fallbacks: no template, scale 0.5, position (0, -150), tap animation "Tap".
// - A record's fields default to the same fallbacks, so a record may leave out what it does not change.
// - prefabToUse is a template reference ("@Characters/Lion" in the file) whose root carries the featured
//   character's component; it reads absent when the template is gone.
// - Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "framework/ConfigAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

// One featured character.
struct FeatureData {
    static constexpr float kDefaultScale = 0.5f;
    static constexpr engine::Vector2 kDefaultPos{0.0f, -150.0f};
    static constexpr std::string_view kDefaultTapAnimName = "Tap";

    std::string id;
    engine::Ref<engine::GameObject> prefabToUse;
    std::string tapAnimName{kDefaultTapAnimName};
    engine::Vector2 defaultPos = kDefaultPos;
    float defaultScale = kDefaultScale;

    void Fields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("prefabToUse", prefabToUse);
        v.Field("tapAnimName", tapAnimName);
        v.Field("defaultPos", defaultPos);
        v.Field("defaultScale", defaultScale);
    }
};

class FeaturesData : public ConfigAsset {
public:
    FeaturesData() : ConfigAsset("FeaturesData") {}

    std::vector<FeatureData> data;

    // The record's template, or an empty reference.
    engine::Ref<engine::GameObject> GetPrefab(std::string_view id) const;
    float GetTargetScale(std::string_view id) const;
    std::string GetDefaultTapAnimName(std::string_view id) const;
    engine::Vector2 GetTargetPos(std::string_view id) const;
    // Logs the ids of all records, in order, as one JSON array (["lion","owl"]).
    void PrintIDs() const;

    // Makes the asset type known to Resources (see ConfigAsset). Call before loading a scene or asset that
    // refers to a features asset.
    static void Register();

    void Fields(engine::FieldVisitor& v) override { v.Field("data", data); }

private:
    const FeatureData* Find(std::string_view id) const;
};
