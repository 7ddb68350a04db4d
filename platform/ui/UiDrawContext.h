#pragma once
// UiDrawContext: what a Graphic needs to know while the canvas pass draws it, and the helpers that map its
// local rectangles to the screen and draw them.
//
// - Colours handed to the Draw… helpers are used as given; call Tint() first to apply the inherited
//   CanvasGroup alpha (Graphic::DrawColor already does).
// - A local rect is in the RectTransform's local space (as rect() is). The helpers map it through the
//   object's world matrix and the canvas camera; a rect that stays axis-aligned on screen takes the fast
//   blit path, a rotated one is drawn rotated, a sheared one as triangles.
// - Clipping: the current mask clip is already set on the renderer; clipRect is the visible area (the
//   output, narrowed by the masks above) for culling. The helpers draw nothing wholly outside it.
// - Valid only during the Draw call it is passed to.
#include <array>
#include <span>

#include "platform/render/Renderer2D.h"
#include "platform/store/Math.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture;

struct UiDrawContext {
    const Canvas* canvas = nullptr;  // the canvas being drawn (a root or overriding canvas)
    const Camera* camera = nullptr;  // nullptr: world space is screen pixels (overlay)
    float scaleFactor = 1.0f;        // the root canvas's scale factor (canvas units to pixels)
    float alpha = 1.0f;              // inherited CanvasGroup alpha
    Rect clipRect;                   // visible area in screen pixels (the output, narrowed by masks)
    bool hasClip = false;            // a mask narrows clipRect

    Color Tint(Color color) const { return {color.r, color.g, color.b, color.a * alpha}; }

    Vector2 WorldToScreen(Vector3 world) const;
    // The local rect's corners on screen: bottom-left, top-left, top-right, bottom-right (local order).
    std::array<Vector2, 4> ScreenCorners(const RectTransform& rect, Rect local) const;
    // The screen bounding box of a local rect / of rect.rect().
    Rect ScreenRect(const RectTransform& rect, Rect local) const;
    Rect ScreenRect(const RectTransform& rect) const;
    // Screen pixels per local unit along the object's x and y (absolute values).
    Vector2 PixelScale(const RectTransform& rect) const;
    // True when the local rect maps to an unrotated, unmirrored screen rectangle.
    bool IsAxisAligned(const RectTransform& rect) const;
    // True when a screen rectangle is wholly outside the clip (or the output).
    bool Culled(Rect screenRect) const;

    // Draws texture's sourcePixels (width/height 0: all of it) into the local rect.
    void DrawTexture(Renderer2D& renderer, const RectTransform& rect, Texture* texture, Rect sourcePixels, Rect local,
                     Color color) const;
    // A plain rectangle of colour.
    void FillRect(Renderer2D& renderer, const RectTransform& rect, Rect local, Color color) const;
    // 9-slice; border (left, bottom, right, top) in source pixels, borderScale local units per source pixel.
    void DrawNineSlice(Renderer2D& renderer, const RectTransform& rect, Texture* texture, Rect sourcePixels,
                       Vector4 border, Rect local, Color color, bool fillCenter, float borderScale) const;
    // Triangles whose positions are in the object's local space (mapped to the screen here).
    void DrawLocalGeometry(Renderer2D& renderer, const RectTransform& rect, Texture* texture,
                           std::span<const Vertex2D> localVertices, std::span<const int> indices = {}) const;
};

}  // namespace engine
