#pragma once
// Animation: the simple player — clips by name, one playing at a time, no state machine.
//
// - Clips are found by the name they were added under (AddClip) or, for the serialized list, the clip's
//   own name. playAutomatically plays `clip` when the component is enabled.
// - wrapMode Default uses each clip's own mode. A Once clip stops at its end holding its last frame
//   (isPlaying turns false); ClampForever holds the last frame and still counts as playing; Loop and
//   PingPong play until stopped. Events fire as with Animator.
// - Advanced by AnimationDriver (scaled time) while a clip moves; a held or stopped one costs nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/FrameAnimated.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

class Animation : public Behaviour, public FrameAnimated {
public:
    Animation();
    ~Animation() override;

    AnimationClip* clip() const { return clip_.Get(); }
    void SetClip(AnimationClip* clip);
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Plays `clip` (false when there is none).
    bool Play();
    // Stops whatever plays and plays the named clip from its start; false when there is no such clip.
    bool Play(std::string_view clipName);
    void Stop();
    void Stop(std::string_view clipName);
    void Rewind();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds into the clip playing (0 when none).
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    void AddClip(AnimationClip* clip, std::string clipName);
    void RemoveClip(std::string_view clipName);
    AnimationClip* GetClip(std::string_view clipName) const;
    int GetClipCount() const;

    bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Named {
        std::string name;
        Ref<AnimationClip> clip;
    };
    WrapMode ModeOf(const AnimationClip& clip) const;
    void SampleNow();

    Ref<AnimationClip> clip_;
    std::vector<Ref<AnimationClip>> clips_;  // serialized; named by their own names
    std::vector<Named> added_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;

    AnimationClip* playing_ = nullptr;  // checked against playingRef_ before use
    Ref<AnimationClip> playingRef_;
    std::string playingName_;
    double time_ = 0;
    bool held_ = false;
};

}  // namespace engine
