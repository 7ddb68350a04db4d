#pragma once
// TrackEntry: one animation queued or playing on a track of an AnimationState. Returned by SetAnimation
// and AddAnimation so callers can tune it (timeScale, mixDuration, ...) and listen to it.
//
// Events (raised during the owner's next update, so handlers added right after SetAnimation still hear
// `start`):
//   start      the entry became current on its track
//   interrupt  another entry replaced it (it still mixes out, if mixDuration > 0)
//   complete   each time a loop completes, or once when a non-looping animation reaches its end
//   end        it will never be applied again (replaced and mixed out, or its track cleared)
//   dispose    it is about to be freed; the pointer is invalid once the handlers return
//   event      a keyed event of its animation was passed
// - Times are seconds. trackTime counts from when the entry became current, scaled by timeScale; the
//   animation's own time is AnimationTime() (wrapped for a loop, held at animationEnd otherwise).
// - delay (of a queued entry) is the previous entry's trackTime at which this one starts.
// - NOTE: the pointer stays valid until `dispose` has been raised; do not keep it past that.
#include <limits>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

struct SkeletonClip;
struct SkeletonEvent;

class TrackEntry {
public:
    const SkeletonClip* animation() const { return animation_; }
    // "<empty>" for the empty animation.
    const std::string& animationName() const;
    bool IsEmptyAnimation() const { return animation_ == nullptr; }
    int trackIndex() const { return trackIndex_; }
    TrackEntry* next() const { return next_; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }

    bool loop = false;
    float delay = 0;
    float trackTime = 0;
    float trackEnd = std::numeric_limits<float>::infinity();
    float animationStart = 0;
    float animationEnd = 0;
    float mixDuration = 0;
    float mixTime = 0;
    float timeScale = 1;
    float alpha = 1;

    // The time within the animation being shown.
    float AnimationTime() const;
    // trackTime has reached the animation's length at least once.
    bool IsComplete() const;

    Event<TrackEntry&> start;
    Event<TrackEntry&> interrupt;
    Event<TrackEntry&> complete;
    Event<TrackEntry&> end;
    Event<TrackEntry&> dispose;
    Event<TrackEntry&, const SkeletonEvent&> event;

private:
    friend class AnimationState;
    const SkeletonClip* animation_ = nullptr;
    int trackIndex_ = 0;
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
    bool applied_ = false;
    bool completedOnce_ = false;
    bool ended_ = false;
};

}  // namespace engine
