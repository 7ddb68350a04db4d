#pragma once
// AnimationState: plays a SkeletonData's animations on a Skeleton, in tracks. Each track has one current
// entry and a queue; higher tracks are applied over lower ones (weighted by each entry's alpha).
//
// - SetAnimation replaces a track's current entry at once (the queue behind it is dropped); the new entry
//   mixes from the old over mixDuration (GetMix: SetMix for the pair, else defaultMix), blending every
//   keyed value linearly; a value only one of them keys blends with the setup pose. An entry replaced
//   before it was ever applied is dropped without mixing.
// - AddAnimation queues behind the last entry of the track. delay > 0: it starts once the previous entry's
//   trackTime reaches delay. delay <= 0: it starts when the previous one ends (its loop pass for a loop),
//   minus the mix duration, plus delay. On an empty track it starts after `delay` seconds.
// - SetEmptyAnimation mixes the track out to the setup pose over mixDuration, then clears it.
//   ClearTrack stops a track at once, leaving the pose as it was.
// - Update advances time; Apply poses the skeleton (and updates its world transform), then raises the
//   events collected since the last Apply (see TrackEntry), entry first, then this state's own events.
//   Handlers may call anything here, including SetAnimation; destroying the owner from a handler stops
//   the rest of the events.
// - Unknown animation names log a warning and return nullptr.
// - `changed` is called whenever something is set, queued or cleared (the owner wakes up on it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/TrackEntry.h"
#include "platform/engine/Event.h"

namespace engine {

class Skeleton;
class SkeletonData;
struct SkeletonClip;
struct SkeletonEvent;

class AnimationState {
public:
    explicit AnimationState(const SkeletonData* data = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData* data() const { return data_; }
    // Clears every track (raising their end events now) and switches to another rig.
    void SetData(const SkeletonData* data);

    float timeScale = 1;
    float defaultMix = 0;
    void SetMix(std::string_view fromAnimation, std::string_view toAnimation, float duration);
    float GetMix(const SkeletonClip* from, const SkeletonClip* to) const;

    TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry* AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    TrackEntry* SetEmptyAnimation(int trackIndex, float mixDuration);
    TrackEntry* AddEmptyAnimation(int trackIndex, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int trackIndex);
    void ClearTracks();
    // nullptr when the track is empty.
    TrackEntry* GetCurrent(int trackIndex) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float deltaSeconds);
    // Returns whether any track was applied.
    bool Apply(Skeleton& skeleton);
    // Nothing would change without a call: no track moving, mixing, waiting or queued, no event pending.
    bool IsIdle() const;

    Event<TrackEntry&> start;
    Event<TrackEntry&> interrupt;
    Event<TrackEntry&> complete;
    Event<TrackEntry&> end;
    Event<TrackEntry&> dispose;
    Event<TrackEntry&, const SkeletonEvent&> event;

    std::function<void()> changed;

private:
    enum class Kind { Start, Interrupt, Complete, End, Dispose, Event };
    struct Pending;

    const SkeletonClip* FindAnimation(std::string_view name) const;
    TrackEntry* NewEntry(int trackIndex, const SkeletonClip* animation, bool loop, const TrackEntry* last);
    TrackEntry* Set(int trackIndex, const SkeletonClip* animation, bool loop);
    TrackEntry* Add(int trackIndex, const SkeletonClip* animation, bool loop, float delay);
    void SetCurrent(int trackIndex, TrackEntry* entry, bool interrupt);
    void EndEntry(TrackEntry* entry);
    void DisposeNext(TrackEntry* entry);
    void QueueTimeline(TrackEntry* entry, float fromTime, float toTime);
    void ApplyEntry(Skeleton& skeleton, TrackEntry& to, TrackEntry* from, float mix);
    void Queue(Kind kind, TrackEntry* entry);
    void Drain();
    void Changed();

    const SkeletonData* data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<Pending> queue_;
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool draining_ = false;
};

}  // namespace engine
