#pragma once
// Renderer: the base of components drawn in world space by the cameras (SpriteRenderer; particle systems
// and other world drawers derive from it too).
//
// - RenderSystem finds every active, enabled Renderer on a frame it draws, keeps those whose game
//   object's layer is in the camera's culling mask, sorts them by sorting-layer value, sortingOrder, then
//   distance (farther first), then hierarchy order, and calls Render for each.
// - The sorting layer is kept by name (serialized as "sortingLayerName"), so it survives SortingLayer
//   changes; an unknown name sorts as "Default".
// - Setters request a redraw. A subclass overriding OnEnable/OnDisable must call the base versions.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"

namespace engine {

class Camera;
class Renderer2D;

class Renderer : public Behaviour {
public:
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The sorting layer's position in SortingLayer's list.
    int sortingLayerValue() const;

    // World-space extent.
    virtual Bounds bounds() const = 0;
    // Draws through the renderer as seen by camera.
    virtual void Render(Renderer2D& renderer, const Camera& camera) = 0;

    // Drawn by some camera in the last drawn frame.
    bool isVisible() const { return visible_; }
    void SetVisibleForFrame(bool visible) { visible_ = visible; }

    void Fields(FieldVisitor& visitor) override;

protected:
    Renderer() { OptOutOfFrameCalls(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool visible_ = false;
};

}  // namespace engine
