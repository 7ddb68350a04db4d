#pragma once
// PlayAnimationAndAudio: plays one animator state and, in the same step, raises Audio with the animation's
// length so a sound bound in the scene plays with the motion; start and end go to OnStart/OnComplete and,
// with GlobalBroadcast, to the callbacks of animation channel Channel in StoryMain.
//
// - The animator is the one on its object or the nearest ancestor; parentID is that object's instance id
//   as decimal text, shared by every PlayAnimationAndAudio on the same animator.
// - Report tasks: OnStart now, OnComplete after the length. Broadcast plays run on task layer 1 tagged
//   Channel, local plays under "DelayedCallbackAnimLocal" (both end with the step); blend reports of local
//   plays run on layer 2 tagged parentID (they survive steps; CheckFirst cancels them).
// - AutoKillOnSameChannel kills the tasks tagged Channel before playing; with an empty Channel it kills
//   nothing (so untagged events and camera moves are never touched).
// - PlayIfNotPlaying(speed) with speed <= 0 (or not a number) logs one content warning and plays nothing.
// - A state whose clip the controller lacks is logged by the clip look-up and plays nothing.
// - Main thread only.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"

using AudioEvent = engine::CallListOf<float>;

class PlayAnimationAndAudio : public engine::ScriptBehaviour {
public:
    static constexpr const char* kLocalTag = "DelayedCallbackAnimLocal";
    static constexpr int kChannelLayer = 1;
    static constexpr int kAnimatorLayer = 2;

    PlayAnimationAndAudio() { OptOutOfFrameCalls(); }

    std::string AnimationName;
    bool GlobalBroadcast = false;
    std::string Channel;
    bool IgnoreGlobalCallback = false;
    bool AutoKillOnSameChannel = true;
    std::string SpeedParameter;
    AudioEvent Audio{this};
    engine::CallList OnStart{this};
    engine::CallList OnComplete{this};
    engine::Ref<engine::Animator> anim;
    int animParamHash = 0;
    int speedParamHash = 0;
    engine::TaskHandle handle;
    std::string parentID;

    void PlayIfNotPlaying();
    void PlayIfNotPlaying(float animSpeed);
    void PlayOverride();
    void PlayRestartAnim();
    void PlayBlendAnim(float duration);
    void ChangeAnimationSpeed(float animSpeed);
    void CheckFirst();
    void KillDelayManually();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    bool IsInState() const;
    // The clip's length, or a negative value when the clip is missing (already logged).
    float ClipLength() const;
    engine::TaskHandle RunReport(float length, const std::string& tag, int layer);
    void KillChannelTasks();
    bool Broadcasts() const { return GlobalBroadcast && !Channel.empty(); }
};
