/*
 * Converts screen points to points on a rect's plane and back, and mirrors layouts. Hit testing
 * runs as a chain: the screen point becomes a ray, the ray meets the rect's plane in world space,
 * that point is brought into local space, and there it is compared with the padded rect. Each step
 * that finds no point returns false and leaves the caller's output argument untouched. No state is
 * kept between calls.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// The screen point as a ray in world space: along +z through the pixel without a camera, along the
// camera's view with one.
void ScreenRay(Vector2 screenPoint, const Camera* camera, Vector3& origin, Vector3& direction) {
    if (!camera) {
        origin = Vector3(screenPoint.x, screenPoint.y, 0.0f);
        direction = Vector3::Forward();
        return;
    }
    origin = camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    direction = camera->transform()->forward();
}

}  // namespace

// The normal appears in both the numerator and the denominator, so its sign cancels and a rect can
// be hit from either side. With no camera, point (30, 40) and an unrotated rect at z = 5, both dot
// products are negative (-5 and -1), t is 5 and the result is (30, 40, 5).
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Vector3 origin, direction;
    ScreenRay(screenPoint, camera, origin, direction);
    const Vector3 normal = rect->rotation() * Vector3::Back();
    const float denominator = Vector3::Dot(direction, normal);
    // A ray parallel to the plane gives a denominator near zero, and dividing by it would throw
    // the point towards infinity.
    if (std::fabs(denominator) < 1e-6f) return false;
    const float t = Vector3::Dot(rect->position() - origin, normal) / denominator;
    // Without a camera the ray is a line through the screen plane; with one, only what is in front counts.
    if (camera && t < 0.0f) return false;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

// A null rect ends in false as well. For a 100 x 40 rect with a centred pivot, padding (10, 0, 0,
// 0) narrows the accepted x range from -50..50 to -40..50.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera, Vector4 padding) {
    // A rect scaled to nothing (a panel closed by scale 0) covers no point: its inverse transform would
    // otherwise fold every point onto its pivot.
    if (const Rect onScreen = ScreenRectOf(rect, camera); !(onScreen.width > 0.0f && onScreen.height > 0.0f))
        return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    r = Rect::MinMaxRect(r.XMin() + padding.x, r.YMin() + padding.y, r.XMax() - padding.z, r.YMax() - padding.w);
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
}

Rect RectTransformUtility::ScreenRectOf(const RectTransform* rect, const Camera* camera) {
    if (!rect) return Rect();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The bounds start from a real corner, not from zero, or a rect away from the screen origin
    // would be stretched to reach it. All four corners are needed because a rotated rect can have
    // its extremes at any of them: a 100 x 100 square turned by 45 degrees gives bounds about 141
    // wide.
    Vector2 lo = WorldToScreenPoint(camera, corners[0]);
    Vector2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = WorldToScreenPoint(camera, corners[i]);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive) {
    if (!rect || (axis != 0 && axis != 1)) return;
    // Children are always flipped in full, whatever keepPositioning says for this rect; that flag
    // applies to the top call alone.
    if (recursive)
        for (Transform* child : rect->Children())
            if (auto* rectChild = dynamic_cast<RectTransform*>(child)) FlipLayoutOnAxis(rectChild, axis, false, true);

    auto get = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
    auto with = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    const Vector2 pivot = with(rect->pivot(), 1.0f - get(rect->pivot()));
    if (keepPositioning) {
        rect->SetPivot(pivot);
        return;
    }
    // Min and max trade places as they are mirrored, which keeps min at or below max: anchors
    // 0.1..0.4 become 0.6..0.9. The new values are all read before the first setter runs, so none
    // is taken from a half-flipped rect.
    const Vector2 anchorMin = with(rect->anchorMin(), 1.0f - get(rect->anchorMax()));
    const Vector2 anchorMax = with(rect->anchorMax(), 1.0f - get(rect->anchorMin()));
    const Vector2 position = with(rect->anchoredPosition(), -get(rect->anchoredPosition()));
    rect->SetAnchorsAndPivot(anchorMin, anchorMax, pivot);
    rect->SetAnchoredPosition(position);
}

}  // namespace engine
