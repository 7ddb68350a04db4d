#pragma once
// GestureKit: the touch-gesture kit of a scene: the recognisers being fed, the camera scene code converts
// world points to the screen with, and the design resolution rectangles are authored in.
//
// - Recognisers added with AddRecognizer are fed every frame (in the Update phase, after the components'
//   Updates, so a press handled this frame is known to their handlers): higher zIndex first, then in the
//   order they were added. A touch held by a button or touch pad is left out of what the buttons and
//   touch pads of a lower zIndex are fed (zones and pans hear every touch). RemoveRecognizer drops one; RemoveAllRecognizers drops
//   every one of them (all scenes' recognisers, not one zone's), silently.
// - Runtime scale: SetDesignResolution(w, h) makes runtimeScaleModifier() = screen size / design size per
//   axis, so a rectangle authored at the design resolution is ScaleRect(rect) on this screen. Input cannot
//   see the screen: the renderer installs the screen-size source (SetScreenSizeSource) when it registers.
//   Without a source, or before a design resolution is set, the scale is 1:1.
// - screenDpi(): the screen's dots per inch from the source the renderer installs (SetScreenDpiSource);
//   160 without one. Pan distances in centimetres are measured with it.
// - camera: the camera the scene's zones project with; the kit only holds it (the caller includes
//   Camera.h to use it). Absent until a scene sets it.
// - Runtime::Reset removes every recogniser, forgets the camera and the design resolution (not the
//   screen-size source).
// - Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/input/Touch.h"
#include "platform/store/Math.h"

namespace engine {

class Camera;

class GestureKit {
public:
    static Ref<Camera> camera;

    static void AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    // True when it was in the kit.
    static bool RemoveRecognizer(const GestureRecognizer* recognizer);
    static void RemoveAllRecognizers();
    static std::size_t RecognizerCount();

    static void SetDesignResolution(float width, float height);
    static Vector2 designResolution();
    static void SetScreenSizeSource(std::function<Vector2()> source);
    static Vector2 runtimeScaleModifier();
    static void SetScreenDpiSource(std::function<float()> source);
    static float screenDpi();
    // rect (design pixels) in screen pixels.
    static Rect ScaleRect(Rect rect);

    // Feeds one frame's touches to every recogniser (the frame hook calls it with Input's touches).
    static void Feed(const std::vector<Touch>& touches);
};

}  // namespace engine
