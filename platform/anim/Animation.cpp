/*
 * Plays one clip at a time by name, with AnimationDriver calling AdvanceAnimation for as long as
 * it returns true. Play, Rewind and SetTime change the state and wake the driver; stopping,
 * disabling and destruction put it to sleep. The playing clip is held as a pointer and a checked
 * reference, so a clip destroyed in mid-play is noticed on the next advance.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimationPose.h"
#include "platform/engine/GameObject.h"

namespace engine {

Animation::Animation() { OptOutOfFrameCalls(); }

Animation::~Animation() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void Animation::SetClip(AnimationClip* clip) { clip_ = Ref<AnimationClip>(clip); }

WrapMode Animation::ModeOf(const AnimationClip& clip) const {
    return wrapMode_ != WrapMode::Default ? wrapMode_ : clip.wrapMode();
}

// Names given to AddClip win over the clips' own names, and the default clip is tried last.
// Destroyed clips are passed over.
AnimationClip* Animation::GetClip(std::string_view clipName) const {
    for (const Named& n : added_)
        if (n.name == clipName && n.clip) return n.clip.Get();
    for (const auto& c : clips_)
        if (c && c->name() == clipName) return c.Get();
    if (clip_ && clip_->name() == clipName) return clip_.Get();
    return nullptr;
}

// The default clip is not counted unless it is also in a list, and a clip in both lists counts
// twice.
int Animation::GetClipCount() const {
    int count = 0;
    for (const Named& n : added_) count += n.clip ? 1 : 0;
    for (const auto& c : clips_) count += c ? 1 : 0;
    return count;
}

void Animation::AddClip(AnimationClip* clip, std::string clipName) {
    if (!clip) return;
    // Keeps names unique among added clips: the old entry goes, and playback under that name
    // stops.
    RemoveClip(clipName);
    added_.push_back(Named{std::move(clipName), Ref<AnimationClip>(clip)});
}

void Animation::RemoveClip(std::string_view clipName) {
    if (playing_ && playingName_ == clipName) Stop();
    std::erase_if(added_, [&](const Named& n) { return n.name == clipName; });
}

bool Animation::Play() {
    if (!clip_) return false;
    return Play(clip_->name());
}

bool Animation::Play(std::string_view clipName) {
    AnimationClip* found = GetClip(clipName);
    // A failed lookup returns before anything is changed, so the current clip plays on.
    if (!found) return false;
    playing_ = found;
    playingRef_ = Ref<AnimationClip>(found);
    playingName_ = std::string(clipName);
    time_ = 0;
    held_ = false;
    // While disabled the choice is only stored; OnEnable wakes the driver for it later.
    if (isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    playingRef_.Reset();
    playingName_.clear();
    time_ = 0;
    held_ = false;
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void Animation::Stop(std::string_view clipName) {
    if (IsPlaying(clipName)) Stop();
}

void Animation::Rewind() {
    time_ = 0;
    // A held clip has to be released, or AdvanceAnimation would return at once and the new time
    // would not show.
    held_ = false;
    if (playing_ && isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
}

void Animation::SetTime(float seconds) {
    time_ = seconds;
    held_ = false;
    if (playing_ && isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && playingRef_ && playingName_ == clipName;
}

void Animation::SampleNow() {
    AnimationClip* clip = playingRef_.Get();
    if (!clip || !gameObject()) return;
    AnimationPose pose;
    clip->Sample(*gameObject(), clip->WrapTime(time_, ModeOf(*clip)), pose);
    pose.Apply();
}

// The return value tells the driver whether to keep calling. The pose is applied before events
// fire, so handlers see the object as it is at the new time.
bool Animation::AdvanceAnimation(float deltaTime, float /*unscaledDeltaTime*/) {
    AnimationClip* clip = playingRef_.Get();
    if (!clip) {
        playing_ = nullptr;
        return false;
    }
    if (held_ || !isActiveAndEnabled()) return false;
    const WrapMode mode = ModeOf(*clip);
    const double previous = time_;
    time_ += deltaTime;
    // An event handler may destroy this component, so its survival is tested before members are
    // read again.
    const Ref<Animation> self(this);
    SampleNow();
    clip->FireEvents(*gameObject(), previous, time_, mode);
    // Handlers may also stop or switch the clip. Replaying the same clip leaves the reference
    // equal, but time falls, say from 1.2 to 0, and the end test below must not end that new run.
    if (!self || playingRef_.Get() != clip || time_ < previous) return self && playing_ != nullptr;
    // Time keeps growing across loops; WrapTime maps it into the clip when sampling.
    if (clip->Loops(mode)) return true;
    if (time_ < clip->length()) return true;
    // Played out: Once stops, ClampForever holds.
    if (mode == WrapMode::ClampForever) {
        held_ = true;
    } else {
        playing_ = nullptr;
        playingRef_.Reset();
        playingName_.clear();
    }
    return false;
}

void Animation::OnEnable() {
    // A clip interrupted by disabling resumes from its kept time and takes precedence over
    // automatic play.
    if (playing_ && playingRef_) {
        AnimationDriver::Instance().Wake(this);
    } else if (playAutomatically_ && clip_) {
        Play();
    }
}

void Animation::OnDisable() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

// Clips added through AddClip are not visited here, nor is the playback state.
void Animation::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("clip", clip_);
    visitor.Field("clips", clips_);
    visitor.Field("playAutomatically", playAutomatically_);
    visitor.Field("wrapMode", wrapMode_);
}

}  // namespace engine
