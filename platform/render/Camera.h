#pragma once
// Camera: an orthographic view of the world onto (a viewport of) the screen.
//
// What a caller must know:
// - Orthographic only. orthographicSize is half the view height in world units; the width follows the
//   aspect of the camera's pixel rectangle. `orthographic` is kept for scene data, but a perspective
//   camera still projects orthographically. fieldOfView (degrees, vertical) is kept for scene data and for
//   code that animates it; the orthographic projection does not read it.
// - Screen points are pixels, bottom-left origin; z of a screen point is the distance in front of the
//   camera along its forward axis (world units). Viewport points are 0..1 over the camera's rect.
// - The camera looks along its transform's forward (+z); its rotation about z rotates the view. Scale is
//   ignored.
// - main(): the first enabled camera tagged "MainCamera" (active objects), else the first enabled camera.
//   allCameras(): every enabled camera on an active object, sorted by depth. While one camera exists (the
//   usual screen) main() answers without walking the scene; with more it walks it each call.
// - Setters request a redraw.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::string_view names[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value);
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float depth() const { return depth_; }
    void SetDepth(float depth);
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color);
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags);
    // Bit n set: objects on layer n are drawn. -1 (all bits): everything.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value) { farClipPlane_ = value; }

    // Normalised viewport rectangle on the screen ((0, 0, 1, 1): all of it).
    const Rect& rect() const { return rect_; }
    void SetRect(Rect rect);
    // The viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The visible world rectangle (at the camera's rotation's bounding box when rotated).
    Rect WorldViewRect() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The only camera there is when it is enabled on an active object in the scene (the walk over every
    // object would find just it); nullptr when there are others, or it is not.
    static Camera* OnlyLiveCamera();
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float depth_ = -1.0f;
    Color backgroundColor_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    int cullingMask_ = -1;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Rect rect_{0, 0, 1, 1};
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
