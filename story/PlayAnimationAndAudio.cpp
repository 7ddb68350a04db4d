/*
 * Resolves the animator and the state's hash once on waking, then offers several ways to play that
 * state. A play looks up the clip length first, because the report task and StoryMain need it,
 * then starts the state and raises Audio. PlayIfNotPlaying without a speed and PlayBlendAnim keep
 * the report's handle, which is what KillDelayManually cancels. A cancelled report no longer
 * raises OnComplete.
 */
#include "story/PlayAnimationAndAudio.h"

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/StoryMain.h"

// ---------------------------------------------------------------- life cycle

void PlayAnimationAndAudio::Awake() {
    engine::Animator* animator = GetComponentInParent<engine::Animator>(true);
    anim = engine::Ref<engine::Animator>(animator);
    // Without an animator parentID stays empty, which CheckFirst takes as nothing to cancel.
    if (animator) parentID = std::to_string(animator->gameObject()->GetInstanceID());
    animParamHash = engine::Animator::StringToHash(AnimationName);
    speedParamHash = engine::Animator::StringToHash(SpeedParameter);
    if (GlobalBroadcast)
        if (StoryMain* main = StoryMain::Instance()) main->AddAnimationChannel(Channel);
}

// ---------------------------------------------------------------- helpers

bool PlayAnimationAndAudio::IsInState() const {
    const engine::Animator* animator = anim.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(AnimationName);
}

float PlayAnimationAndAudio::ClipLength() const {
    const engine::AnimationClip* clip = GenericExtMethod::GetAnimationClip(anim.Get(), AnimationName);
    // The negative value marks a missing clip, so a clip of length 0 still counts as found and
    // plays.
    return clip ? clip->length() : -1.0f;
}

engine::TaskHandle PlayAnimationAndAudio::RunReport(float length, const std::string& tag, int layer) {
    const engine::Ref<PlayAnimationAndAudio> self(this);
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the first
    // suspension.
    return engine::Tasks::Run(
        [](engine::Ref<PlayAnimationAndAudio> owner, float seconds) -> engine::TaskRoutine {
            if (PlayAnimationAndAudio* play = owner.Get()) play->OnStart.Invoke();
            co_await engine::Tasks::WaitSeconds(seconds);
            if (PlayAnimationAndAudio* play = owner.Get()) play->OnComplete.Invoke();
        }(self, length),
        tag, layer);
}

void PlayAnimationAndAudio::KillChannelTasks() {
    // The kill goes by tag, so it also reaches reports that other components started under the
    // same Channel.
    if (AutoKillOnSameChannel && !Channel.empty()) engine::Tasks::KillByTag(Channel);
}

void PlayAnimationAndAudio::CheckFirst() {
    if (!parentID.empty()) engine::Tasks::KillByTag(parentID);
}

void PlayAnimationAndAudio::KillDelayManually() { engine::Tasks::Kill(handle); }

// ---------------------------------------------------------------- plays

void PlayAnimationAndAudio::PlayIfNotPlaying() {
    KillChannelTasks();
    engine::Animator* animator = anim.Get();
    if (!animator || IsInState()) return;
    const float length = ClipLength();
    if (length < 0.0f) return;
    // Cancelled only once the clip is known to exist, so a failed look-up leaves the earlier
    // report running.
    KillDelayManually();
    CheckFirst();
    handle = GlobalBroadcast ? RunReport(length, Channel, kChannelLayer) : RunReport(length, kLocalTag, 0);
    if (Broadcasts() && !IgnoreGlobalCallback) StoryMain::Instance()->TriggerAnimationCallback(Channel, length);
    animator->Play(animParamHash, 0);
    animator->Evaluate(0.0f);
    Audio.Invoke(length);
}

void PlayAnimationAndAudio::PlayIfNotPlaying(float animSpeed) {
    engine::Animator* animator = anim.Get();
    if (!animator || IsInState()) return;
    // Written as a negated comparison so that NaN is refused too; it also keeps the division below
    // away from zero.
    if (!(animSpeed > 0.0f)) {
        engine::Debug::LogWarning(fmt::format("PlayAnimationAndAudio on {}: speed {} cannot play \"{}\"; nothing plays",
                                              gameObject()->name(), animSpeed, AnimationName));
        return;
    }
    CheckFirst();
    const float clipLength = ClipLength();
    if (clipLength < 0.0f) return;
    // The playing time at this speed plus one millisecond, so the end is reported just after the
    // motion: a 2 s clip gives 1.001 s at speed 2 and 4.001 s at speed 0.5. This holds only if the
    // controller scales the state by SpeedParameter.
    const float length = clipLength / animSpeed + 0.001f;
    if (Broadcasts())
        StoryMain::Instance()->TriggerAnimationCallback(Channel, length);
    else
        RunReport(length, kLocalTag, 0);
    animator->SetFloat(speedParamHash, animSpeed);
    animator->Play(animParamHash, 0);
    animator->Evaluate(0.0f);
    // Listeners get the speed here, where the other plays pass the length;
    // PlayAudio::PlayWithPitch takes such a multiplier.
    Audio.Invoke(animSpeed);
}

void PlayAnimationAndAudio::PlayOverride() {
    KillDelayManually();
    // While the state is already current this returns early, so only the pending report is
    // cancelled and the motion runs on.
    PlayIfNotPlaying();
}

void PlayAnimationAndAudio::PlayRestartAnim() {
    engine::Animator* animator = anim.Get();
    KillDelayManually();
    if (!animator) return;
    const float length = ClipLength();
    if (length < 0.0f) return;
    CheckFirst();
    RunReport(length, kLocalTag, 0);
    if (Broadcasts() && !IgnoreGlobalCallback) StoryMain::Instance()->TriggerAnimationCallback(Channel, length);
    // The explicit start time 0 makes a state that is already playing begin again, and for the
    // same reason there is no IsInState check.
    animator->Play(animParamHash, -1, 0.0f);
    animator->Evaluate(0.0f);
    Audio.Invoke(length);
}

void PlayAnimationAndAudio::PlayBlendAnim(float duration) {
    KillChannelTasks();
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    // Must come before RunReport: a local blend report carries parentID as its tag and would
    // otherwise be cancelled by its own play.
    CheckFirst();
    const float length = ClipLength();
    if (length < 0.0f) return;
    handle = Broadcasts() ? RunReport(length, Channel, 0) : RunReport(length, parentID, kAnimatorLayer);
    if (Broadcasts() && !IgnoreGlobalCallback) StoryMain::Instance()->TriggerAnimationCallback(Channel, length);
    // The report counts the clip's length from the start of the fade; duration does not lengthen
    // it.
    animator->CrossFade(animParamHash, duration, 0, 0.0f);
    Audio.Invoke(length);
}

void PlayAnimationAndAudio::ChangeAnimationSpeed(float animSpeed) {
    // A report already running keeps the length it was started with.
    if (engine::Animator* animator = anim.Get()) animator->SetFloat(speedParamHash, animSpeed);
}

// The animator, hashes, parentID and handle are left out because Awake and the plays set them.
void PlayAnimationAndAudio::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("AnimationName", AnimationName);
    visitor.Field("GlobalBroadcast", GlobalBroadcast);
    visitor.Field("Channel", Channel);
    visitor.Field("IgnoreGlobalCallback", IgnoreGlobalCallback);
    visitor.Field("AutoKillOnSameChannel", AutoKillOnSameChannel);
    visitor.Field("SpeedParameter", SpeedParameter);
    visitor.Field("Audio", Audio);
    visitor.Field("OnStart", OnStart);
    visitor.Field("OnComplete", OnComplete);
}
