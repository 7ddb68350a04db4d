#pragma once
// ShowHideRectTransformMoveAnim: slides a panel in from its mirror position and out to it, on the
// anchored y of its rect transform.
// - Show takes the current anchored y as the rest position y, jumps to -y and slides back to y over
//   animTime after startingAnimDelay with startingEase. Hide slides from the current y to -y over
//   animTime after endingAnimDelay with endingEase; the object stays active. Both run the callback, when
//   given, once the slide has ended.
// - Both directions act alike: a panel resting above its anchor comes from below it and leaves there.
// - NOTE: Show reads the rest position from where the panel is, so call it on a panel at rest (or one
//   that a Hide has finished moving, which Show then brings back to the other side).
// - Without a rect transform (logged) nothing moves and the callback never runs.
#include <string_view>

#include "framework/TweenAnim.h"

class ShowHideRectTransformMoveAnim : public TweenAnim {
public:
    enum class MoveDirection { kToBottom = 0, kToTop = 1 };

    MoveDirection showDirection = MoveDirection::kToTop;

    void Show(CompletionCallback callback) override;
    void Hide(CompletionCallback callback) override;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void Slide(float fromY, float toY, float delay, engine::Ease ease, CompletionCallback callback);
};

template <>
struct engine::EnumNames<ShowHideRectTransformMoveAnim::MoveDirection> {
    static constexpr std::string_view names[] = {"kToBottom", "kToTop"};
};
