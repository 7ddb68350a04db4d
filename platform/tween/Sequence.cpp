/*
 * Keeps a list of parts sorted by start time and plays them from one clock. AddTween and
 * AddCallback place parts and Shift moves them later, and all three keep the loop duration in
 * step. While playing, ApplyAt turns eased progress into seconds and RenderTimeline walks from
 * localPosition_ to that time, rendering tweens and firing callbacks on the way. OnRestartLoop
 * rewinds with the same walk. A nested tween is owned through its Part and points back through the
 * raw parent_.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"

namespace engine {

namespace {
// NaN needs its own test because it compares false with everything and would slip past the check
// for negatives.
double CleanTime(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Debug::LogWarning(fmt::format("Sequence: {} at {} seconds counts as 0.", what, seconds));
        return 0.0;
    }
    return seconds;
}
}  // namespace

// Launch comes after make_shared because it needs a shared_ptr that already owns the sequence.
std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    Launch(sequence);
    return sequence;
}

Sequence::Sequence() : Tween(0.0f) { ease_ = Ease::Linear; }  // no Self() here: not yet owned by a shared_ptr

// Callers may still hold a nested tween after the sequence is gone, so its raw parent_ must not
// keep pointing here.
Sequence::~Sequence() {
    for (auto& part : parts_)
        if (part.tween) part.tween->parent_ = nullptr;
}

std::shared_ptr<Sequence> Sequence::SelfSequence() { return std::static_pointer_cast<Sequence>(Self()); }

// A killed sequence refuses quietly; only one that has already started logs a warning.
bool Sequence::CanAddParts(const char* what) const {
    if (!active_) return false;
    if (started_) {
        Debug::LogWarning(fmt::format("Sequence: {} after the sequence started is ignored.", what));
        return false;
    }
    return true;
}

// The null test comes first because the later ones dereference the tween. The walk up parent_
// catches a cycle the other tests miss: if A contains B, then B.Append(A) finds A neither nested
// nor started, yet A is B's parent.
bool Sequence::CanNest(const std::shared_ptr<Tween>& tween, const char* what) const {
    if (!CanAddParts(what)) return false;
    const char* problem = nullptr;
    if (!tween)
        problem = "no tween";
    else if (tween.get() == this)
        problem = "the sequence itself";
    else if (tween->nested_)
        problem = "a tween already in a sequence";
    else if (!tween->active_)
        problem = "a killed tween";
    else if (tween->started_)
        problem = "a tween that has already started";
    if (!problem) {
        // A sequence inside itself, further down.
        for (const Sequence* s = parent_; s; s = s->parent_)
            if (s == tween.get()) problem = "a sequence that contains this one";
    }
    if (problem) {
        Debug::LogWarning(fmt::format("Sequence: {} got {}; ignored.", what, problem));
        return false;
    }
    return true;
}

void Sequence::AddTween(double time, const std::shared_ptr<Tween>& tween) {
    if (tween->loops_ < 0) {
        Debug::LogWarning("Sequence: a tween with endless loops plays its loop once inside a sequence.");
        tween->loops_ = 1;
    }
    // From here on only the sequence may advance this tween; left with the manager it would be
    // driven twice.
    if (auto* manager = TweenManager::IfExists()) manager->Forget(tween.get());
    tween->nested_ = true;
    tween->parent_ = this;
    tween->playing_ = true;
    // Its delay becomes its place on the timeline.
    const double start = time + tween->delay_;
    // The delay is marked as already served because it is now part of start; otherwise it would be
    // waited out a second time.
    tween->delayElapsed_ = tween->delay_;
    const double span = tween->FullDuration();
    // upper_bound lands behind parts with the same start, which keeps the list sorted and ties in
    // the order they were added.
    const auto at = std::upper_bound(parts_.begin(), parts_.end(), start,
                                     [](double t, const Part& part) { return t < part.start; });
    parts_.insert(at, Part{start, span, tween, nullptr});
    SetOneLoopDuration(std::max(OneLoopDuration(), start + span));
    // Stores the time without the delay. A tween appended at 2 with a delay of 0.5 starts at 2.5,
    // but a Join after it is placed from 2.
    lastTweenTime_ = time;
    if (!hasTarget_ && tween->hasTarget_ && !tween->TargetDestroyed()) SetTarget(tween->target_.Get());
}

void Sequence::AddCallback(double time, Callback callback, const char* what) {
    if (!CanAddParts(what)) return;
    if (!callback) {
        Debug::LogWarning(fmt::format("Sequence: {} got an empty callback; ignored.", what));
        return;
    }
    const auto at =
        std::upper_bound(parts_.begin(), parts_.end(), time, [](double t, const Part& part) { return t < part.start; });
    parts_.insert(at, Part{time, 0.0, nullptr, std::move(callback)});
    // A callback placed beyond the current end lengthens the loop, so the timeline reaches it.
    SetOneLoopDuration(std::max(OneLoopDuration(), time));
}

// Moving all starts by the same amount keeps the list sorted; lastTweenTime_ moves along so that
// Join still lines up with the same tween.
void Sequence::Shift(double seconds) {
    for (auto& part : parts_) part.start += seconds;
    lastTweenTime_ += seconds;
    SetOneLoopDuration(OneLoopDuration() + seconds);
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (CanNest(tween, "Append")) AddTween(OneLoopDuration(), tween);
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!CanNest(tween, "Prepend")) return SelfSequence();
    Shift(tween->delay_ + tween->FullDuration());
    // In front of everything, including parts that now start where it ends.
    AddTween(0.0, tween);
    // With a delay of 0.5 and a length of 1, the old parts moved by 1.5 and this one starts at
    // 0.5. The rotate matters for ties, where upper_bound put it behind older parts.
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.tween == tween; });
    std::rotate(parts_.begin(), it, it + 1);
    return SelfSequence();
}

// On a sequence without tweens this places the part at 0, the initial lastTweenTime_.
std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (CanNest(tween, "Join")) AddTween(lastTweenTime_, tween);
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (CanNest(tween, "Insert")) AddTween(CleanTime(time, "Insert"), tween);
    return SelfSequence();
}

// No part is stored for a gap: the loop just gets longer, and the next Append starts at the new
// end.
std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (CanAddParts("AppendInterval")) SetOneLoopDuration(OneLoopDuration() + CleanTime(seconds, "AppendInterval"));
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (CanAddParts("PrependInterval")) Shift(CleanTime(seconds, "PrependInterval"));
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback callback) {
    AddCallback(OneLoopDuration(), std::move(callback), "AppendCallback");
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::PrependCallback(Callback callback) {
    // Callbacks at 0 run in the order they stand; this one goes first.
    const std::size_t before = parts_.size();
    AddCallback(0.0, std::move(callback), "PrependCallback");
    // AddCallback reports no result, so a grown list is the sign that the callback was accepted.
    if (parts_.size() > before) {
        // The new callback stands last among the parts at 0, just before the first later one. [A,
        // B, new, C at 2] becomes [new, A, B, C at 2].
        auto it = std::find_if(parts_.begin(), parts_.end(), [](const Part& p) { return p.start > 0.0; });
        if (it != parts_.begin()) std::rotate(parts_.begin(), it - 1, it);
    }
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, Callback callback) {
    AddCallback(CleanTime(time, "InsertCallback"), std::move(callback), "InsertCallback");
    return SelfSequence();
}

// ---- playing ----

void Sequence::ApplyAt(int /*increment*/, float eased, bool silent) {
    // An ease that overshoots gives a time before 0 or past the end; RenderTimeline clamps it for
    // each tween.
    const double duration = OneLoopDuration();
    RenderTimeline(eased == 1.0f ? duration : duration * eased, silent);
}

void Sequence::OnRestartLoop() {
    // Every part back to its start, quietly; the next pass starts from before 0 so callbacks at 0 fire.
    RenderTimeline(-1.0, true);
}

void Sequence::RenderTimeline(double to, bool silent) {
    // The position is stored before any part runs, so a callback that moves the sequence starts
    // from the new time.
    const double from = localPosition_;
    localPosition_ = to;
    const std::uint64_t serial = renderSerial_;
    // A part's callback may kill this sequence or move it (Goto, Complete); then this pass is over.
    auto aborted = [&] { return !active_ || renderSerial_ != serial; };

    if (to >= from) {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const Part& part = parts_[i];
            const double end = part.start + part.span;
            if (!part.tween) {
                // The range excludes from and includes to, so a callback at 2 fires on arriving at
                // 2 and not again on leaving it. The first pass comes from -1, which lets
                // callbacks at 0 fire.
                if (!silent && from < part.start && part.start <= to) Fire(part.callback);
            } else if (from < end && to >= part.start) {
                // A step that jumps over a part still finishes it: for a part from 1 to 3, going
                // from 0.5 to 4 renders it at 2, its full span.
                part.tween->Render(std::clamp(to - part.start, 0.0, part.span), silent, false, false);
            }
            if (aborted()) return;
        }
    } else {
        // Going back, later parts are undone first, so the earlier of two moves on one object has
        // the last word.
        for (std::size_t i = parts_.size(); i-- > 0;) {
            const Part& part = parts_[i];
            const double end = part.start + part.span;
            if (!part.tween) {
                if (!silent && to <= part.start && part.start < from) Fire(part.callback);
            } else if (from > part.start && (to < end || (part.span <= 0.0 && to <= end))) {
                part.tween->Render(std::clamp(to - part.start, 0.0, part.span), silent, true, false);
            }
            if (aborted()) return;
        }
    }
}

// These tweens were taken from the manager when nested, so the sequence has to end them itself.
void Sequence::OnTerminated(bool silent) {
    // The parts stay in the list (a pass over them may be running); they only stop.
    for (auto& part : parts_)
        if (part.tween) part.tween->Terminate(silent);
}

}  // namespace engine
