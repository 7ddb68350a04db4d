#pragma once
// FeatureSpine: the animated character of a featured block on the home screen. It idles, and a tap plays
// its tap animation and sound; tapping another character sends this one back to idle.
//
// What a caller must know:
// - skeletonGraphic is the skeletal animation of its own object (taken when it wakes); its starting
//   animation is the one the object comes with. Each entry of children is a further animated part with
//   its own tap animation.
// - Init(data, index, featuresData, id) stores the record and the block's position among the features,
//   then SetAppearance: scale spineScale and anchored position (spinePosX, spinePosY) of the record, or,
//   while the developer override "tempered_features_data_" + index exists, the FeaturesData values for id
//   (with its default tap animation).
// - CLickButton (bound to the character's button): PlayTapAnimation of the record's tapAnimName (or the
//   default one under the override), the tap sound, "Feature Select" with "FeatureNumber" = index, then
//   OnPlayedTapAnim(object name). Every other character hearing that stops its sound and returns to idle.
// - Idle (whenever enabled, and when a tap animation completes): track 0 of every graphic loops its
//   starting animation.
// - Main thread only.
#include <string>
#include <vector>

#include "backend/FeaturesHomePageDataGroup.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class FeaturesData;

class FeatureSpine : public engine::ScriptBehaviour {
public:
    static constexpr const char* TEMPERED_FEATURES_DATA_KEY = "tempered_features_data_";
    static constexpr const char* kFeatureSelectEvent = "Feature Select";

    struct ChildSpine {
        engine::Ref<engine::SkeletonAnimation> graphic;
        std::string animName;

        void Fields(engine::FieldVisitor& v) {
            v.Field("graphic", graphic);
            v.Field("animName", animName);
        }
    };

    FeatureSpine() { OptOutOfFrameCalls(); }

    static inline engine::Event<const std::string&> OnPlayedTapAnim;

    FeaturesHomePageData data;
    int index = 0;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    std::vector<ChildSpine> children;
    engine::Ref<engine::AudioSource> tapAudioSource;
    std::string defaultTapAnimName;

    // The override preference's key for a feature index.
    static std::string OverrideKey(int featureIndex);

    void Init(const FeaturesHomePageData& record, int featureIndex, const FeaturesData* featuresData,
              const std::string& id);
    void SetAppearance(const FeaturesData* featuresData, const std::string& id);
    void CLickButton();
    void PlayTapAnimation(const std::string& animName);
    void PlayIdleAnim();
    void OnTapped(const std::string& playerName);
    void SetFeatureSpineIndexValue();

    // The animation track 0 of the main graphic plays now ("" without one).
    std::string CurrentAnimation() const;

    static void ResetForTests() { OnPlayedTapAnim.Clear(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool HasOverride() const;
    static void RegisterMethods();

    std::string startAnimation_;
    std::vector<std::string> childStartAnimations_;
};

inline const engine::ResetRegistration registerFeatureSpineReset{engine::ResetStage::AppManagers, "FeatureSpine",
                                                                 &FeatureSpine::ResetForTests};
