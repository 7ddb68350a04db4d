#pragma once
// RectTransformUtility: conversions between screen points and RectTransforms.
//
// - Screen points are pixels, bottom-left origin. camera is the canvas's event camera: nullptr for a
//   ScreenSpaceOverlay canvas (world space is screen pixels there), the canvas camera otherwise
//   (Canvas::eventCamera()).
// - A screen point is turned into a ray (along +z without a camera, along the camera's forward with one)
//   and met with the rect's plane; a rect seen edge-on has no such point (the functions return false).
#include "platform/store/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // True when the point lies inside the rect (borders included). padding (left, bottom, right, top)
    // shrinks the tested rect (negative values grow it).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr, Vector4 padding = {});
    // The point in rect's local space (relative to its pivot); false when the ray misses its plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // The point on rect's plane in world space; false when the ray misses it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The screen-space bounding rectangle of rect's world corners.
    static Rect ScreenRectOf(const RectTransform* rect, const Camera* camera);

    // Mirrors the layout along an axis (alignment flips for right-to-left layouts). keepPositioning keeps
    // the object where it is on screen; recursive applies it to child RectTransforms too.
    static void FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive);
};

}  // namespace engine
