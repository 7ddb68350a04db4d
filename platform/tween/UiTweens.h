#pragma once
// Shortcuts that tween UI and sprite state: colours and fades of graphics (Image, Text, RawImage...),
// canvas groups and sprite renderers, an Image's fill, and a RectTransform's anchored position and size.
//
// - Each returns a playing tween whose target is the component, so Tweens::Kill(image) finds it and
//   destroying the component (or its object) kills it silently. A null component logs a warning and
//   returns a tween that is already dead (safe to chain on, does nothing).
// - Start values are read when the tween first moves (after any delay).
// - A Graphic's fades and colours animate `color` (what scene code sets), not the canvas-renderer colour
//   the button transitions cross-fade; DOFade changes only the alpha, DOColor all four channels.
// - CanvasGroup and Image::fillAmount clamp to [0, 1] themselves, so an overshooting ease stops there.
// - The RectTransform punch and shake work like the Transform ones (see TransformTweens.h), on the
//   anchored position; a float shake strength shakes both axes.
#include <memory>

#include "platform/store/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

std::shared_ptr<Tween> DOColor(Graphic* graphic, Color endValue, float duration);
std::shared_ptr<Tween> DOFade(Graphic* graphic, float endAlpha, float duration);
std::shared_ptr<Tween> DOFillAmount(Image* image, float endValue, float duration);

std::shared_ptr<Tween> DOFade(CanvasGroup* group, float endAlpha, float duration);

std::shared_ptr<Tween> DOColor(SpriteRenderer* renderer, Color endValue, float duration);
std::shared_ptr<Tween> DOFade(SpriteRenderer* renderer, float endAlpha, float duration);

std::shared_ptr<Tween> DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOAnchorPosX(RectTransform* rect, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOAnchorPosY(RectTransform* rect, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOPunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato = 10,
                                        float elasticity = 1.0f, bool snapping = false);
std::shared_ptr<Tween> DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<Tween> DOShakeAnchorPos(RectTransform* rect, float duration, float strength = 100.0f, int vibrato = 10,
                                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace engine
