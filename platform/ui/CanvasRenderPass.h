#pragma once
// CanvasRenderPass: draws every canvas (RenderSystem pass 0, added by RegisterUiComponents).
//
// Per drawn frame: brings layouts up to date (UiFrameSystem::Prepare), then draws the canvases from
// Canvas::SortedDrawCanvases, each depth-first in hierarchy order: only active objects, enabled graphics;
// CanvasGroup alpha multiplied down the tree (ignoreParentGroups restarts it); Mask and RectMask2D clip
// their subtree (clips intersect; a subtree clipped away entirely is skipped). A nested canvas that
// overrides sorting is skipped here and drawn in its own turn, without the masks above it.
namespace engine {

class Canvas;
class Renderer2D;

class CanvasRenderPass {
public:
    static void Draw(Renderer2D& renderer);
    static void DrawCanvas(Renderer2D& renderer, Canvas& canvas);
};

}  // namespace engine
