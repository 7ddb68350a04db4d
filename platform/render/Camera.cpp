/*
 * Keeps a list of the cameras in existence, picks the ones to use, and converts points between
 * world, viewport and screen. World and screen conversions both pass through viewport space, so
 * the projection and the pixel rectangle are each applied in one place. Both depend on pixelRect,
 * which reads the current Screen size on each call, so results follow a resize without any cached
 * state. Most setters go through one helper that requests a redraw when the value really changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {

// Setting an equal value returns early, so code that writes the same value each frame does not
// keep the screen redrawing.
template <class T>
void SetAndRedraw(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw::Request();
}

// Every Camera in existence, kept by the cameras themselves as they are made and destroyed.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// Registration happens at construction, before OnEnable, so the list also holds disabled cameras
// and OnlyLiveCamera has to check the state itself.
Camera::Camera() {
    OptOutOfFrameCalls();
    LiveCameras().push_back(this);
}

Camera::~Camera() { std::erase(LiveCameras(), this); }

Camera* Camera::OnlyLiveCamera() {
    const std::vector<Camera*>& live = LiveCameras();
    // Disabled cameras count too: one enabled and one disabled camera give nullptr here. The
    // callers therefore treat nullptr as "walk the objects", not as "no camera".
    if (live.size() != 1) return nullptr;
    Camera* only = live.front();
    return only->enableApplied_ && only->isActiveAndEnabled() && only->gameObject() &&
                   !only->gameObject()->IsDestroyPending()
               ? only
               : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Asked every frame: the one camera of most scenes without walking every object.
    if (Camera* only = OnlyLiveCamera()) return {only};
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // The stable sort keeps cameras of equal depth in the order the walk found them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

Camera* Camera::main() {
    if (Camera* only = OnlyLiveCamera()) return only;
    Camera* first = nullptr;
    // A tagged camera ends the walk at once; the first enabled one is remembered as the fallback.
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::SetOrthographic(bool value) { SetAndRedraw(orthographic_, value); }
void Camera::SetOrthographicSize(float size) { SetAndRedraw(orthographicSize_, size); }
void Camera::SetFieldOfView(float degrees) { SetAndRedraw(fieldOfView_, degrees); }
void Camera::SetDepth(float depth) { SetAndRedraw(depth_, depth); }
void Camera::SetBackgroundColor(Color color) { SetAndRedraw(backgroundColor_, color); }
void Camera::SetClearFlags(CameraClearFlags flags) { SetAndRedraw(clearFlags_, flags); }
void Camera::SetCullingMask(int mask) { SetAndRedraw(cullingMask_, mask); }
void Camera::SetRect(Rect rect) { SetAndRedraw(rect_, rect); }

// Clamps the edges rather than the size, so a rect partly off screen loses just the part outside:
// x -0.25 with width 1 on an 800 pixel screen covers 0 to 600. The max calls turn an inverted rect
// into an empty one instead of a negative size.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float x0 = std::clamp(rect_.XMin(), 0.0f, 1.0f), x1 = std::clamp(rect_.XMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.YMin(), 0.0f, 1.0f), y1 = std::clamp(rect_.YMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// At least 1 even for an empty viewport, unlike pixelRect, whose size can be 0.
int Camera::pixelWidth() const { return std::max(Mathf::RoundToInt(pixelRect().width), 1); }
int Camera::pixelHeight() const { return std::max(Mathf::RoundToInt(pixelRect().height), 1); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The size is half the view height, hence the doubling: 1080 pixels at size 5 give 108 pixels per
// unit. A size of 0 is replaced by a tiny one to avoid dividing by zero.
float Camera::pixelsPerUnit() const {
    const float size = orthographicSize_ != 0.0f ? orthographicSize_ : 1e-4f;
    return pixelRect().height / (2.0f * size);
}

// Undoes position and rotation but not scale, then maps the view's extent to 0..1 around 0.5. For
// an unrotated camera at the origin with size 5 and aspect 2, the half extents are 10 and 5, so
// world (5, 2.5) becomes (0.75, 0.75).
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float halfHeight = orthographicSize_ != 0.0f ? orthographicSize_ : 1e-4f;
    const float halfWidth = halfHeight * aspect();
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    // Nothing is divided here, so a size of 0 needs no substitute; it puts each viewport point on
    // the camera's forward axis.
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspect();
    const Vector3 local((viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z);
    return t->position() + t->rotation() * local;
}

// The rectangle's offset is part of the result: with a viewport on the right half of an 800 pixel
// screen, x 0.5 becomes 400 + 0.5 * 400 = 600.
Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// An empty viewport has no meaningful position along that axis, so the coordinate becomes 0
// instead of a division by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Starts from an inverted infinite box and grows it over the four viewport corners. All four are
// needed because under rotation any of them can be the extreme one.
Rect Camera::WorldViewRect() const {
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity, y1 = Mathf::NegativeInfinity;
    for (Vector3 corner : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)}) {
        const Vector3 w = ViewportToWorldPoint(corner);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Camera::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("orthographic", orthographic_);
    visitor.Field("orthographicSize", orthographicSize_);
    visitor.Field("fieldOfView", fieldOfView_);
    visitor.Field("depth", depth_);
    visitor.Field("backgroundColor", backgroundColor_);
    visitor.Field("clearFlags", clearFlags_);
    visitor.Field("cullingMask", cullingMask_);
    visitor.Field("nearClipPlane", nearClipPlane_);
    visitor.Field("farClipPlane", farClipPlane_);
    visitor.Field("rect", rect_);
    // Reading writes the fields directly and bypasses the setters, so the redraw has to be
    // requested here.
    if (visitor.IsReading()) Redraw::Request();
}

// The flag lets OnlyLiveCamera reject a camera that counts as enabled but has not had this call
// yet.
void Camera::OnEnable() {
    enableApplied_ = true;
    Redraw::Request();
}

void Camera::OnDisable() {
    enableApplied_ = false;
    Redraw::Request();
}

}  // namespace engine
