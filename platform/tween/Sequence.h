#pragma once
// Sequence: a timeline of tweens, intervals and callbacks played as one tween.
//
// - Build it right after creating it (Tweens::Sequence()), before it first moves: once it has started,
//   adding parts is refused with a warning. A tween added must be new (not yet moved, not in another
//   sequence); it then belongs to the sequence, which plays it (its own delay shifts it on the timeline;
//   endless loops become 1).
// - Append puts a part at the current end; Join at the start time of the last tween added; Insert at a
//   given time; Prepend / PrependInterval shift everything added so far later. Callbacks take no time.
// - Parts play in timeline order; parts starting at the same time in the order they were added (a
//   prepended part before them). Each
//   part reads its start value when the sequence reaches it, so two moves of one object in a row chain.
// - Loops replay the whole timeline: Restart puts every part back to its start first (callbacks at 0
//   fire again), Yoyo plays it backwards (callbacks fire on the way back too). Incremental plays like
//   Restart. The ease (Linear by default) shapes the sequence's own time.
// - Without a target of its own, a sequence takes the target of the first part that has one, so
//   Tweens::Kill(target) and a destroyed target stop it as a whole. A part whose own target is
//   destroyed meanwhile just stops setting values.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    // A new, empty sequence, handed to the TweenManager (Tweens::Sequence() is the same).
    static std::shared_ptr<Sequence> Create();
    // For std::make_shared; use Create.
    Sequence();
    ~Sequence() override;

    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Prepend(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Insert(float time, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(Callback callback);
    std::shared_ptr<Sequence> PrependCallback(Callback callback);
    std::shared_ptr<Sequence> InsertCallback(float time, Callback callback);

    // Tweens and callbacks added.
    std::size_t PartCount() const { return parts_.size(); }

protected:
    void ApplyAt(int increment, float eased, bool silent) override;
    void OnRestartLoop() override;
    void OnTerminated(bool silent) override;

private:
    struct Part {
        double start;  // seconds into the sequence
        double span;   // the tween's length; 0 for callbacks
        std::shared_ptr<Tween> tween;
        Callback callback;
    };

    std::shared_ptr<Sequence> SelfSequence();
    bool CanAddParts(const char* what) const;
    bool CanNest(const std::shared_ptr<Tween>& tween, const char* what) const;
    void AddTween(double time, const std::shared_ptr<Tween>& tween);
    void AddCallback(double time, Callback callback, const char* what);
    void Shift(double seconds);
    // Moves the timeline from the last rendered time to `to`, rendering the parts in between in order
    // (backwards when going back).
    void RenderTimeline(double to, bool silent);

    std::vector<Part> parts_;
    double localPosition_ = -1.0;  // last rendered time; below 0 before the start
    double lastTweenTime_ = 0.0;   // where the last tween was added (for Join)
};

}  // namespace engine
