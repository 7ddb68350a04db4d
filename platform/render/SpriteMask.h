#pragma once
// SpriteMask: a sprite-shaped area in world space that limits where SpriteRenderers with a mask interaction
// draw.
//
// - A mask affects every masked sprite renderer, or, with isCustomRangeActive, only those whose sorting
//   position (layer value, order) lies in (back, front]: above the back bound, at or below the front bound.
// - NOTE: the area used is the screen bounding rectangle of the mask sprite's quad, not its alpha shape:
//   exact for rectangular mask sprites, approximate for round or rotated ones. alphaCutoff is kept for
//   scene data only. Several masks affecting one sprite: visible inside any of them / outside all of them
//   (the outside case uses the rectangle enclosing all of them).
// - The mask itself draws nothing. Setters request a redraw.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/store/Math.h"

namespace engine {

class Sprite;

class SpriteMask : public Renderer {
public:
    SpriteMask() = default;

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float cutoff) { alphaCutoff_ = cutoff; }

    bool isCustomRangeActive() const { return isCustomRangeActive_; }
    void SetIsCustomRangeActive(bool active);
    const std::string& frontSortingLayerName() const { return frontSortingLayerName_; }
    void SetFrontSortingLayerName(std::string name);
    int frontSortingLayerID() const;
    void SetFrontSortingLayerID(int id);
    int frontSortingOrder() const { return frontSortingOrder_; }
    void SetFrontSortingOrder(int order);
    const std::string& backSortingLayerName() const { return backSortingLayerName_; }
    void SetBackSortingLayerName(std::string name);
    int backSortingLayerID() const;
    void SetBackSortingLayerID(int id);
    int backSortingOrder() const { return backSortingOrder_; }
    void SetBackSortingOrder(int order);

    // Whether this mask limits `renderer` (range check only; the caller checks maskInteraction).
    bool Affects(const Renderer& renderer) const;
    // The masked area on the screen as seen by camera; empty when there is no sprite.
    Rect ScreenRect(const Camera& camera) const;

    Bounds bounds() const override;
    void Render(Renderer2D&, const Camera&) override {}

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Sprite> sprite_;
    float alphaCutoff_ = 0.2f;
    bool isCustomRangeActive_ = false;
    std::string frontSortingLayerName_ = "Default";
    int frontSortingOrder_ = 0;
    std::string backSortingLayerName_ = "Default";
    int backSortingOrder_ = 0;
};

}  // namespace engine
