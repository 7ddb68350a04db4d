#pragma once
// RaycastHit2D: the result of a 2D ray query (a plain record). A miss has no collider and reads false.
//
// - point is in world space; normal is the unit surface normal facing the ray (-direction when the ray
//   started inside the collider; zero for GetRayIntersection, whose ray meets the collider's plane).
// - distance is measured along the ray in world units; fraction is distance / the query's distance
//   (0 for an unlimited query).
// - The pointers are valid for the current frame only; keep a Ref to hold on to them.
#include "platform/store/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
