#pragma once
// Canvas: the root of a UI tree; everything drawn in UI sits under one.
//
// What a caller must know:
// - renderMode: ScreenSpaceOverlay draws over everything else, in screen pixels (world space of its tree is
//   screen pixels: a point's world x, y are its pixel position). ScreenSpaceCamera places the canvas
//   planeDistance in front of worldCamera, covering that camera's view (without a camera it behaves as an
//   overlay). WorldSpace leaves the canvas's RectTransform alone and draws it through worldCamera (or the
//   main camera).
// - A root canvas (no enabled canvas above it) in a screen-space mode drives its own RectTransform: size =
//   the screen (or camera) size / scaleFactor, pivot at the centre, scale = scaleFactor. So children anchored
//   to it follow the screen. A nested canvas is an ordinary RectTransform in its parent's layout.
// - Draw order: every root canvas and every nested canvas with overrideSorting is drawn separately, camera
//   and world canvases first, then overlay canvases; within each kind by sorting-layer value, then
//   sortingOrder, then hierarchy order. A nested canvas without overrideSorting draws in place, in its
//   parent's order, and takes its parent's sorting values.
//   NOTE: camera-space canvases draw after every world sprite (no interleaving by sorting layer).
// - scaleFactor is set by a CanvasScaler on the same object when there is one (its own value otherwise).
// - Screen size changes are picked up at once (Screen::resolutionChanged), scaler changes too; anything
//   else (a camera moved) on the next frame or ForceUpdateCanvases().
// - Setters request a redraw. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::string_view names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
};

class Canvas : public Behaviour {
public:
    Canvas() { OptOutOfFrameCalls(); }

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    // The sorting layer's position in SortingLayer's list (unknown names sort as Default).
    int sortingLayerValue() const;
    bool pixelPerfect() const { return pixelPerfect_; }
    void SetPixelPerfect(bool value) { pixelPerfect_ = value; }

    // Canvas units to screen pixels (root canvas); nested canvases report their root's.
    float scaleFactor() const;
    // Values <= 0 become 1 (with a warning). Ignored on nested canvases, as in the engine this mimics.
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value);

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // The top-most enabled canvas of this tree (itself when root).
    Canvas* rootCanvas() const;
    // The canvas whose sorting values this one draws with: itself when root or overriding, else its parent's.
    Canvas* sortingCanvas() const;
    // The render mode of the root canvas (nested canvases follow their root).
    CanvasRenderMode effectiveRenderMode() const;
    // The camera that maps this canvas to the screen: nullptr for overlay (and camera mode without a
    // camera); worldCamera or Camera::main() for world space.
    Camera* eventCamera() const;
    // The screen area the canvas covers, in pixels (overlay: the screen; camera: its pixel rect; world:
    // the screen bounding box of the canvas rect).
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Brings a root canvas's rect up to date with the screen, camera and scaler.
    void UpdateRootRect();
    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();
    // The canvases that are drawn separately (roots and overriding nested ones), in draw order, bottom first.
    static std::vector<Canvas*> SortedDrawCanvases();
    // Updates every root canvas rect and rebuilds pending layouts now.
    static void ForceUpdateCanvases();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void NotifyHierarchyChanged();

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
