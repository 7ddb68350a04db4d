#pragma once
// TreasureManager: the treasure entry of a names-of-God game. A closed box shakes until the child taps it;
// it then opens, a ray of light and a reward come out with sounds, and Next shows. The reward is only on
// screen: nothing is stored, granted or sent.
//
// - Start: the intro sound plays; the dimming panel and the ray hide; the box plays its closed idle.
// - The tap: the tap effect plays; 0.5 s later the box plays its opening. When that ends, the reward sound
//   and opening voice 1 play together, voice 2 when voice 1 has ended; the panel and the ray show, the ray
//   plays its appearance, and the reward grows to targetScale over animDuration. Then the ray idles and,
//   1 s later, Next shows.
// - treasureOpenSound needs three clips (the first is not used); a voice that is missing is skipped (the
//   shell logs the short list when the scene loads).
// - Every skeletal animation plays on track 1.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Routine;
class SkeletonAnimation;
class TrackEntry;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class TreasureManager : public engine::ScriptBehaviour {
public:
    struct TreasureSpines {
        std::string treasureIdleClose;
        std::string treasureOpen;
        std::string sunRayIdle;
        std::string sunRayVisible;
        void Fields(engine::FieldVisitor& visitor);
    };
    struct RewardData {
        engine::Ref<engine::Transform> reward;
        engine::Vector3 targetScale{1, 1, 1};
        float animDuration = 0.0f;
        void Fields(engine::FieldVisitor& visitor);
    };

    static constexpr int kSpineTrack = 1;
    static constexpr float kOpenDelaySeconds = 0.5f;
    static constexpr float kNextDelaySeconds = 1.0f;
    // treasureOpenSound: element 1 plays with the reward sound, element 2 after it.
    static constexpr std::size_t kOpenVoices = 3;

    engine::Ref<engine::SkeletonAnimation> treasure;
    engine::Ref<engine::SkeletonAnimation> sunRay;
    engine::Ref<engine::GameObject> fadePanel;
    engine::Ref<engine::Image> gameCompletionText;
    TreasureSpines treasureSpines;
    RewardData rewardData;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioClip> introSounds;
    std::vector<engine::Ref<engine::AudioClip>> treasureOpenSound;
    engine::Ref<engine::AudioClip> tapSFX;
    engine::Ref<engine::AudioClip> rewardSound;

    void OpenTreasure();
    void OnClickTreasureAnimation();
    void OnTreasureOpenSpineCompletion(engine::TrackEntry* trackEntry);
    engine::Routine PlayRewardClip(float delay);
    void RewardAnim();
    void EnableNextButton();
    void PlayTreasureSFX(engine::AudioClip* audioClip);
    void PlaySounds(engine::AudioClip* audioClip);

    // Every clip started on either source, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::TrackEntry* Play(engine::SkeletonAnimation* animation, const std::string& name, bool loop);
    engine::AudioClip* OpenVoice(std::size_t element) const;
    void Unsubscribe();
    void StopWaitingForTheOpening();

    std::vector<engine::AudioClip*> played_;
    std::uint64_t openToken_ = 0;
    bool subscribed_ = false;
    std::uint64_t completeToken_ = 0;
    engine::Ref<engine::SkeletonAnimation> waitingOn_;
};

}  // namespace ZQD::NamesOfAllah
