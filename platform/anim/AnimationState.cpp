/*
 * Plays skeleton animations on numbered tracks, mixes a new entry in from the one it replaces, and
 * poses bones and slots. Update moves the track times, starts queued entries and collects
 * notifications in queue_; Apply then poses the skeleton, ends finished mixes and lets Drain run
 * the event handlers. Handlers therefore do not run inside Update's loop over the tracks. entries_
 * owns the entries, while tracks_, next_, mixingFrom_ and queue_ hold raw pointers to them, and
 * Drain frees an entry after delivering its Dispose. Both calls are needed in turn, since Update
 * waits for Apply to release a mix source before it removes an entry.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

// A frame never needs more loop passes of events than this (a huge step after a stall).
constexpr float kMaxCycles = 1000.0f;

// The keyed offset at time t; `before` ahead of the first key.
Vector2 SampleKeys(const std::vector<BoneKey>& keys, float t, Vector2 before) {
    // Past this line t is at or after the first key, so after - 1 is a valid key. The keys must be
    // sorted by time; of several at the same time, the last one counts.
    if (keys.empty() || t < keys.front().time) return before;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const BoneKey& k) { return time < k.time; });
    const BoneKey& a = *(after - 1);
    if (after == keys.end() || a.stepped) return {a.x, a.y};
    const BoneKey& b = *after;
    const float span = b.time - a.time;
    // With x = 0 at time 1 and x = 10 at time 3, t = 1.5 gives f = 0.25 and x = 2.5.
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

Color SampleColor(const std::vector<ColorKey>& keys, float t, Color before) {
    if (keys.empty() || t < keys.front().time) return before;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const ColorKey& k) { return time < k.time; });
    const ColorKey& a = *(after - 1);
    if (after == keys.end() || a.stepped) return a.color;
    const ColorKey& b = *after;
    const float span = b.time - a.time;
    return Color::LerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
}

// Names cannot be blended, so each key holds until the next one. The result refers into keys or to
// before, so both must outlive its use.
const std::string& SampleAttachment(const std::vector<AttachmentKey>& keys, float t, const std::string& before) {
    if (keys.empty() || t < keys.front().time) return before;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const AttachmentKey& k) { return time < k.time; });
    return (after - 1)->name;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// A notification waiting in queue_. The event is a copy and is only filled in for Kind::Event.
struct AnimationState::Pending {
    Kind kind;
    TrackEntry* entry;
    SkeletonEvent event;
};

AnimationState::AnimationState(const SkeletonData* data) : data_(data) {}

// Tells a Drain still running further up the stack that this object is gone. Entries still alive
// are freed without End or Dispose notifications.
AnimationState::~AnimationState() { *alive_ = false; }

void AnimationState::SetData(const SkeletonData* data) {
    if (data == data_) return;
    ClearTracks();
    // Drained before the switch, so that unless a handler is already running, handlers see the old
    // data, which the clips of the ended entries came from.
    Drain();
    data_ = data;
}

void AnimationState::Changed() {
    if (changed) changed();
}

void AnimationState::SetMix(std::string_view fromAnimation, std::string_view toAnimation, float duration) {
    // The pair is ordered: a mix from walk to run says nothing about run to walk. Setting a pair
    // again replaces its duration, and entries already made keep the one they were given.
    mixes_[{std::string(fromAnimation), std::string(toAnimation)}] = std::max(0.0f, duration);
}

// An empty animation has no name to look up, so mixing to or from one uses defaultMix.
float AnimationState::GetMix(const SkeletonClip* from, const SkeletonClip* to) const {
    if (from && to) {
        auto it = mixes_.find(std::pair<std::string, std::string>(from->name, to->name));
        if (it != mixes_.end()) return it->second;
    }
    return defaultMix;
}

const SkeletonClip* AnimationState::FindAnimation(std::string_view name) const {
    const SkeletonClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip)
        Debug::LogWarning(fmt::format("AnimationState: {} has no animation '{}'",
                                      data_ ? "'" + data_->name() + "'" : "a skeleton without data", name));
    return clip;
}

// Creates an entry without placing it on a track. The mix duration is looked up here, from last to
// the new animation; without a last entry it is 0. entries_ holds unique_ptrs, so the returned
// pointer stays valid while the vector grows.
TrackEntry* AnimationState::NewEntry(int trackIndex, const SkeletonClip* animation, bool loop, const TrackEntry* last) {
    auto entry = std::make_unique<TrackEntry>();
    entry->animation_ = animation;
    entry->trackIndex_ = trackIndex;
    entry->loop = loop;
    entry->animationStart = 0;
    entry->animationEnd = animation ? std::max(0.0f, animation->duration) : 0.0f;
    entry->mixDuration = last ? GetMix(last->animation_, animation) : 0.0f;
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    // The result is null for an index out of range as well as for a track with nothing on it.
    return trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size()) ? tracks_[trackIndex] : nullptr;
}

void AnimationState::Queue(Kind kind, TrackEntry* entry) { queue_.push_back(Pending{kind, entry, {}}); }

// Ends an entry that was current or a mix source. ended_ ensures that End and Dispose are queued
// once, and Dispose comes last because Drain frees the entry there.
void AnimationState::EndEntry(TrackEntry* entry) {
    if (!entry || entry->ended_) return;
    entry->ended_ = true;
    Queue(Kind::End, entry);
    Queue(Kind::Dispose, entry);
}

// Drops the entries queued behind this one. They never started, so they get Dispose without End;
// setting ended_ keeps EndEntry from queueing a second Dispose.
void AnimationState::DisposeNext(TrackEntry* entry) {
    TrackEntry* next = entry->next_;
    entry->next_ = nullptr;
    while (next) {
        TrackEntry* after = next->next_;
        next->next_ = nullptr;
        next->ended_ = true;
        Queue(Kind::Dispose, next);
        next = after;
    }
}

// Puts the entry on the track and decides what it mixes from. The replaced entry's notifications
// are queued before the new entry's Start, and nothing is freed here, so the pointers stay usable.
void AnimationState::SetCurrent(int trackIndex, TrackEntry* entry, bool interrupt) {
    // Tracks skipped over are filled with null: using track 3 first creates empty tracks 0 to 2.
    if (trackIndex >= static_cast<int>(tracks_.size())) tracks_.resize(trackIndex + 1, nullptr);
    TrackEntry* from = tracks_[trackIndex];
    tracks_[trackIndex] = entry;
    if (from) {
        if (interrupt) Queue(Kind::Interrupt, from);
        if (!from->applied_) {
            // Never shown: drop it, and mix from what it was mixing from.
            entry->mixingFrom_ = from->mixingFrom_;
            from->mixingFrom_ = nullptr;
            EndEntry(from);
        } else {
            // NOTE: only one level of mixing is kept; an older mix source ends here, which can pop.
            if (from->mixingFrom_) {
                EndEntry(from->mixingFrom_);
                from->mixingFrom_ = nullptr;
            }
            entry->mixingFrom_ = from;
        }
        // Clamped but not reset, since Update has already stored the time carried over from the
        // previous entry here.
        entry->mixTime = std::max(0.0f, entry->mixTime);
    }
    Queue(Kind::Start, entry);
}

// Replaces what the track plays and drops everything queued on it. A null animation is allowed and
// makes an empty entry that leads back to the setup pose.
TrackEntry* AnimationState::Set(int trackIndex, const SkeletonClip* animation, bool loop) {
    if (trackIndex < 0) {
        Debug::LogWarning(fmt::format("AnimationState: track {} is not valid", trackIndex));
        return nullptr;
    }
    TrackEntry* current = GetCurrent(trackIndex);
    if (current) DisposeNext(current);
    TrackEntry* entry = NewEntry(trackIndex, animation, loop, current);
    SetCurrent(trackIndex, entry, true);
    Changed();
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    const SkeletonClip* animation = FindAnimation(animationName);
    // An unknown name leaves the track as it is, whereas passing null to Set would start an empty
    // entry.
    return animation ? Set(trackIndex, animation, loop) : nullptr;
}

// Queues an entry behind the last one on the track, or starts it directly on an empty track.
// Behind another entry, the stored delay is the track time of that entry at which the new one
// takes over; on an empty track it is the wait before it plays.
TrackEntry* AnimationState::Add(int trackIndex, const SkeletonClip* animation, bool loop, float delay) {
    if (trackIndex < 0) {
        Debug::LogWarning(fmt::format("AnimationState: track {} is not valid", trackIndex));
        return nullptr;
    }
    TrackEntry* last = GetCurrent(trackIndex);
    while (last && last->next_) last = last->next_;
    TrackEntry* entry = NewEntry(trackIndex, animation, loop, last);
    if (!last) {
        SetCurrent(trackIndex, entry, true);
    } else {
        last->next_ = entry;
        if (delay <= 0) {
            // A delay of 0 or less counts from the end of the last entry, less the mix, so that
            // the mix finishes at that end. With duration 2 and mix 0.2, a loop at track time 4.5
            // ends its pass at 6, so the new entry starts at 5.8; without looping, at track time
            // 0.5, it starts at 1.8.
            const float duration = last->animationEnd - last->animationStart;
            if (duration != 0) {
                if (last->loop)
                    delay += duration * (1.0f + std::floor(last->trackTime / duration));
                else
                    delay += std::max(duration, last->trackTime);
                delay -= GetMix(last->animation_, animation);
            } else {
                delay = last->trackTime;
            }
        }
    }
    entry->delay = delay;
    Changed();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay) {
    const SkeletonClip* animation = FindAnimation(animationName);
    return animation ? Add(trackIndex, animation, loop, delay) : nullptr;
}

// Fades the track out to the setup pose. The entry has no clip, so ApplyEntry mixes the old
// animation's bones and slots towards their setup values, and trackEnd lets Update remove the
// entry once the fade is over.
TrackEntry* AnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
    TrackEntry* entry = Set(trackIndex, nullptr, false);
    if (!entry) return nullptr;
    entry->mixDuration = std::max(0.0f, mixDuration);
    entry->trackEnd = entry->mixDuration;
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int trackIndex, float mixDuration, float delay) {
    mixDuration = std::max(0.0f, mixDuration);
    if (delay <= 0) delay -= mixDuration;
    TrackEntry* entry = Add(trackIndex, nullptr, false, delay);
    if (!entry) return nullptr;
    // Replaces the duration that NewEntry looked up for this pair.
    entry->mixDuration = mixDuration;
    entry->trackEnd = mixDuration;
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    // Tracks without an entry are skipped, as the call would otherwise start one there.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        if (tracks_[i]) SetEmptyAnimation(i, mixDuration);
}

// Stops the track at once, without a mix. The skeleton is not touched and keeps its last pose; the
// notifications wait for the next Drain.
void AnimationState::ClearTrack(int trackIndex) {
    TrackEntry* current = GetCurrent(trackIndex);
    if (!current) return;
    DisposeNext(current);
    // Also ends the entry being mixed out, which only mixingFrom_ still reaches.
    for (TrackEntry* e = current; e;) {
        TrackEntry* from = e->mixingFrom_;
        e->mixingFrom_ = nullptr;
        EndEntry(e);
        e = from;
    }
    tracks_[trackIndex] = nullptr;
    Changed();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
    tracks_.clear();
}

// Queues the events and completions that fall between two track times, sorted by when they
// happened. Events count from fromTime up to but not including toTime, so consecutive steps
// deliver an event on their shared border once.
void AnimationState::QueueTimeline(TrackEntry* entry, float fromTime, float toTime) {
    if (!(toTime > fromTime)) return;
    const float duration = entry->animationEnd - entry->animationStart;
    struct Item {
        float at;
        int order;  // at the same moment: events ending a pass, then complete, then the next pass's events
        bool isComplete;
        const SkeletonEvent* event;
    };
    std::vector<Item> items;
    const bool looping = entry->loop && duration > 0;
    if (const SkeletonClip* clip = entry->animation_) {
        for (const SkeletonEvent& e : clip->events) {
            // Events outside the part of the clip being played do not fire.
            if (e.time < entry->animationStart || e.time > entry->animationEnd) continue;
            const float local = e.time - entry->animationStart;
            if (looping) {
                // Starts one pass early, because an event at the very end of a pass falls on the
                // start of the next. With duration 2 and a step from 1.5 to 4.5, an event at 0.5
                // is tried at -1.5, 0.5, 2.5 and 4.5, and only 2.5 lies in the step.
                float first = std::floor(fromTime / duration) - 1.0f;
                const float last = std::floor(toTime / duration);
                first = std::max(first, last - kMaxCycles);
                for (float k = first; k <= last; k += 1.0f) {
                    const float at = k * duration + local;
                    if (fromTime <= at && at < toTime) items.push_back({at, local >= duration ? 0 : 2, false, &e});
                }
            } else if (fromTime <= local && local < toTime) {
                items.push_back({local, 0, false, &e});
            }
        }
    }
    if (looping) {
        // Counts the pass ends crossed: from 1.5 to 4.5 with duration 2 that is 2 - 0 = 2, giving
        // completions at 2 and 4. Above the limit, the latest ones are kept.
        float passes = std::floor(toTime / duration) - std::floor(fromTime / duration);
        passes = std::min(passes, kMaxCycles);
        for (float k = std::floor(toTime / duration) - passes + 1.0f; passes > 0; k += 1.0f, passes -= 1.0f)
            items.push_back({k * duration, 1, true, nullptr});
    } else if (duration > 0) {
        // Without looping, the end is crossed in a single step, so the entry completes once
        // although its track time runs on.
        if (fromTime < duration && toTime >= duration) items.push_back({duration, 1, true, nullptr});
    } else if (!entry->completedOnce_) {
        // An entry of zero length completes on its first step forward; completedOnce_ stops it
        // from doing so on each later step.
        items.push_back({0.0f, 1, true, nullptr});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (const Item& item : items) {
        if (item.isComplete) {
            entry->completedOnce_ = true;
            Queue(Kind::Complete, entry);
        } else {
            queue_.push_back(Pending{Kind::Event, entry, *item.event});
        }
    }
}

// Advances the tracks without touching a skeleton. Each delta is scaled by the state's timeScale
// and then by the entry's own.
void AnimationState::Update(float deltaSeconds) {
    const float delta = deltaSeconds * timeScale;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        TrackEntry* current = tracks_[i];
        if (!current) continue;
        float currentDelta = delta * current->timeScale;
        if (current->delay > 0) {
            current->delay -= currentDelta;
            if (current->delay > 0) continue;
            // The part of the step beyond the delay is played: a delay of 0.1 and a step of 0.25
            // leave 0.15.
            currentDelta = -current->delay;
            current->delay = 0;
        }
        const float previous = current->trackTime;
        current->trackTime += currentDelta;
        if (TrackEntry* from = current->mixingFrom_) {
            // The source keeps playing while it fades out. The mix runs on the state's time, so an
            // entry's own timeScale does not change how long its mix takes.
            from->trackTime += delta * from->timeScale;
            current->mixTime += delta;
        }
        QueueTimeline(current, previous, current->trackTime);

        TrackEntry* next = current->next_;
        if (next && current->trackTime >= next->delay) {
            // The leftover time carries over into the next entry.
            const float leftover = current->trackTime - next->delay;
            // Turned back into unscaled seconds, because the two entries may run at different
            // speeds. If the current entry is at 5.2 with timeScale 2 and the next is due at 5,
            // 0.2 is left over, which is 0.1 seconds; a next entry with timeScale 0.5 starts at
            // track time 0.05 and mix time 0.1.
            const float seconds = current->timeScale != 0 ? leftover / current->timeScale : 0.0f;
            current->next_ = nullptr;
            next->delay = 0;
            next->trackTime = seconds * next->timeScale;
            next->mixTime = seconds;
            SetCurrent(i, next, true);
            // The new entry has already moved by the leftover time, so its events in that stretch
            // are queued here.
            QueueTimeline(next, 0.0f, next->trackTime);
        } else if (!next && current->trackTime >= current->trackEnd && !current->mixingFrom_) {
            // Reached only once Apply has released the mix source, so a fade to an empty animation
            // is shown to its end before the track becomes empty.
            EndEntry(current);
            tracks_[i] = nullptr;
        }
    }
}

// Poses the bones and slots keyed by either clip. The value of each side starts from the setup
// pose, mix goes from the source to the target, and alpha then blends the result into what the
// bone or slot holds now, so higher tracks layer over lower ones.
void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& to, TrackEntry* from, float mix) {
    const SkeletonClip* toClip = to.animation_;
    const SkeletonClip* fromClip = from ? from->animation_ : nullptr;
    const float toTime = to.AnimationTime(), fromTime = from ? from->AnimationTime() : 0.0f;
    const float alpha = Mathf::Clamp01(to.alpha);
    const auto& bones = skeleton.bones();
    const auto& slots = skeleton.slots();

    // The union of both clips, because a bone only the old animation moves still has to return to
    // its setup value. Sets make sure each index is blended once, even when both clips key it.
    std::set<int> boneIndices, slotIndices;
    for (const SkeletonClip* clip : {toClip, fromClip}) {
        if (!clip) continue;
        for (const BoneTimeline& t : clip->bones) boneIndices.insert(t.bone);
        for (const SlotTimeline& t : clip->slots) slotIndices.insert(t.slot);
    }

    for (int b : boneIndices) {
        if (b < 0 || b >= static_cast<int>(bones.size())) continue;
        Bone& bone = *bones[b];
        const BoneData& setup = bone.data();
        const BoneTimeline* tt = toClip ? toClip->FindBone(b) : nullptr;
        const BoneTimeline* ft = fromClip ? fromClip->FindBone(b) : nullptr;

        if ((tt && !tt->translate.empty()) || (ft && !ft->translate.empty())) {
            const Vector2 rest(setup.x, setup.y);
            // Translation keys are offsets added to the setup position. With setup x = 10, a
            // source offset of 4 and no target keys, mix 0.25 gives 13.
            const Vector2 target = tt ? rest + SampleKeys(tt->translate, toTime, {}) : rest;
            const Vector2 source = ft ? rest + SampleKeys(ft->translate, fromTime, {}) : rest;
            const Vector2 v = from ? Vector2::LerpUnclamped(source, target, mix) : target;
            bone.x = Lerp(bone.x, v.x, alpha);
            bone.y = Lerp(bone.y, v.y, alpha);
        }
        if ((tt && !tt->rotate.empty()) || (ft && !ft->rotate.empty())) {
            // Only x of a rotation key is used. From 170 to -170 degrees the difference is 20, so
            // half the mix gives 180 instead of swinging back through 0.
            const float target = setup.rotation + (tt ? SampleKeys(tt->rotate, toTime, {}).x : 0.0f);
            const float source = setup.rotation + (ft ? SampleKeys(ft->rotate, fromTime, {}).x : 0.0f);
            // Mixing between two animations takes the short way round.
            const float v = from ? source + Mathf::DeltaAngle(source, target) * mix : target;
            bone.rotation = Lerp(bone.rotation, v, alpha);
        }
        if ((tt && !tt->scale.empty()) || (ft && !ft->scale.empty())) {
            const Vector2 rest(setup.scaleX, setup.scaleY);
            // Scale keys multiply the setup scale, so the value ahead of the first key is 1 and
            // not 0.
            const Vector2 target = tt ? rest * SampleKeys(tt->scale, toTime, {1, 1}) : rest;
            const Vector2 source = ft ? rest * SampleKeys(ft->scale, fromTime, {1, 1}) : rest;
            const Vector2 v = from ? Vector2::LerpUnclamped(source, target, mix) : target;
            bone.scaleX = Lerp(bone.scaleX, v.x, alpha);
            bone.scaleY = Lerp(bone.scaleY, v.y, alpha);
        }
    }

    for (int s : slotIndices) {
        if (s < 0 || s >= static_cast<int>(slots.size())) continue;
        Slot& slot = *slots[s];
        const SlotData& setup = slot.data();
        const SlotTimeline* tt = toClip ? toClip->FindSlot(s) : nullptr;
        const SlotTimeline* ft = fromClip ? fromClip->FindSlot(s) : nullptr;
        if ((tt && !tt->color.empty()) || (ft && !ft->color.empty())) {
            const Color target = tt ? SampleColor(tt->color, toTime, setup.color) : setup.color;
            const Color source = ft ? SampleColor(ft->color, fromTime, setup.color) : setup.color;
            const Color v = from ? Color::LerpUnclamped(source, target, mix) : target;
            slot.color = Color::LerpUnclamped(slot.color, v, alpha);
        }
        // Attachments switch at once: the new animation's, else (mixing out) the setup one.
        if (tt && !tt->attachment.empty()) {
            // A name cannot be blended, so a track with alpha below 0.5 leaves the attachment as
            // it is.
            if (alpha >= 0.5f) slot.SetAttachment(SampleAttachment(tt->attachment, toTime, setup.attachmentName));
        } else if (ft && !ft->attachment.empty()) {
            if (alpha >= 0.5f) slot.SetAttachment(setup.attachmentName);
        }
    }
}

// Applies the tracks in ascending order, so a higher one blends over the result of the lower ones.
// Returns whether any track had an entry past its delay.
bool AnimationState::Apply(Skeleton& skeleton) {
    bool applied = false;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        TrackEntry* current = tracks_[i];
        if (!current || current->delay > 0) continue;
        applied = true;
        TrackEntry* from = current->mixingFrom_;
        float mix = 1.0f;
        // A mix duration of 0 counts as finished, which also avoids dividing by zero. A mix time
        // of 0.1 out of 0.4 gives 0.25.
        if (from) mix = current->mixDuration > 0 ? std::min(1.0f, current->mixTime / current->mixDuration) : 1.0f;
        // Bone and slot indices in the clips only fit a skeleton made from the same data.
        if (skeleton.data() == data_) ApplyEntry(skeleton, *current, from, mix);
        // From now on SetCurrent mixes from this entry when it is replaced, instead of dropping
        // it.
        current->applied_ = true;
        if (from && mix >= 1.0f) {
            current->mixingFrom_ = nullptr;
            // The source has no influence left; ending it also allows Update to remove the current
            // entry at its trackEnd.
            EndEntry(from);
        }
    }
    skeleton.UpdateWorldTransform();
    // Handlers run last, when the pose and the world transforms are up to date.
    Drain();
    return applied;
}

// Tells whether further updates would change nothing. An entry that has finished without looping
// may stay on its track and hold its last pose.
bool AnimationState::IsIdle() const {
    if (!queue_.empty()) return false;
    for (const TrackEntry* current : tracks_) {
        if (!current) continue;
        if (!current->applied_ || current->mixingFrom_) return false;
        // With a timeScale of 0 the track time stands still, so the checks below do not matter.
        if (timeScale == 0 || current->timeScale == 0) continue;
        // A pending delay, a queued entry or a finite trackEnd still needs time to pass.
        if (current->delay > 0 || current->next_ || std::isfinite(current->trackEnd)) return false;
        const float duration = current->animationEnd - current->animationStart;
        if (duration <= 0) {
            if (!current->completedOnce_) return false;
            continue;
        }
        if (current->loop || current->trackTime < duration) return false;
    }
    return true;
}

// Delivers the queued notifications, first to the entry's own handlers and then to the state's. A
// call from within a handler returns at once, and the loop already running picks up what was
// added.
void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // A handler may destroy this object. The local copy keeps the flag readable afterwards, and it
    // is checked before members are used again.
    const std::shared_ptr<bool> alive = alive_;
    // Goes by index, because a handler that queues more can make the vector reallocate.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Pending pending = queue_[i];  // copy: handlers may queue more
        TrackEntry& e = *pending.entry;
        switch (pending.kind) {
            case Kind::Start:
                e.start.Invoke(e);
                if (*alive) start.Invoke(e);
                break;
            case Kind::Interrupt:
                e.interrupt.Invoke(e);
                if (*alive) interrupt.Invoke(e);
                break;
            case Kind::Complete:
                e.complete.Invoke(e);
                if (*alive) complete.Invoke(e);
                break;
            case Kind::End:
                e.end.Invoke(e);
                if (*alive) end.Invoke(e);
                break;
            case Kind::Event:
                e.event.Invoke(e, pending.event);
                if (*alive) event.Invoke(e, pending.event);
                break;
            case Kind::Dispose:
                e.dispose.Invoke(e);
                if (*alive) dispose.Invoke(e);
                // The entry is freed here, after both Dispose handlers have seen it; pointers to
                // it are invalid from then on.
                if (*alive)
                    std::erase_if(entries_,
                                  [&](const std::unique_ptr<TrackEntry>& owned) { return owned.get() == &e; });
                break;
        }
        // Leaves without resetting draining_ or the queue, as both went away with the object.
        if (!*alive) return;
    }
    queue_.clear();
    draining_ = false;
}

}  // namespace engine
