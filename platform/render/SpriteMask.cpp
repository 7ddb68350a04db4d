/*
 * Holds the settings of a mask and answers whether it applies to a renderer and what area it
 * covers in the world or on a camera's screen. The layer bounds are kept by name and turned into
 * ids or list values on each call, so a new list from SortingLayer::SetLayers counts from the next
 * query on. Both area methods start from the sprite's local bounds and take its four corners
 * through the transform.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {

template <class T>
void SetAndRedraw(T& field, T value) {
    // Setting the same value again costs no redraw.
    if (field == value) return;
    field = value;
    Redraw::Request();
}

// Sorting position as one comparable pair.
bool AtOrBelow(int layerA, int orderA, int layerB, int orderB) {
    // The layer decides first and the order only breaks ties, so (0, 9) lies below (1, -5).
    return layerA < layerB || (layerA == layerB && orderA <= orderB);
}

}  // namespace

void SpriteMask::SetSprite(Sprite* sprite) {
    if (sprite_.Get() == sprite) return;
    sprite_ = Ref<Sprite>(sprite);
    Redraw::Request();
}

void SpriteMask::SetIsCustomRangeActive(bool active) { SetAndRedraw(isCustomRangeActive_, active); }
void SpriteMask::SetFrontSortingLayerName(std::string name) { SetAndRedraw(frontSortingLayerName_, std::move(name)); }
void SpriteMask::SetBackSortingLayerName(std::string name) { SetAndRedraw(backSortingLayerName_, std::move(name)); }
void SpriteMask::SetFrontSortingOrder(int order) { SetAndRedraw(frontSortingOrder_, order); }
void SpriteMask::SetBackSortingOrder(int order) { SetAndRedraw(backSortingOrder_, order); }
int SpriteMask::frontSortingLayerID() const { return SortingLayer::NameToID(frontSortingLayerName_); }
int SpriteMask::backSortingLayerID() const { return SortingLayer::NameToID(backSortingLayerName_); }

void SpriteMask::SetFrontSortingLayerID(int id) {
    const std::string name = SortingLayer::IDToName(id);
    // IDToName gives an empty name for an unknown id, which is stored as Default.
    SetFrontSortingLayerName(name.empty() ? "Default" : name);
}

void SpriteMask::SetBackSortingLayerID(int id) {
    const std::string name = SortingLayer::IDToName(id);
    SetBackSortingLayerName(name.empty() ? "Default" : name);
}

bool SpriteMask::Affects(const Renderer& renderer) const {
    if (!isCustomRangeActive_) return true;
    const int layer = renderer.sortingLayerValue();
    const int order = renderer.sortingOrder();
    // With back (0, 0) and front (0, 5), orders 1 to 5 on layer 0 pass while 0 and 6 do not. Equal
    // bounds form an empty range.
    const int backLayer = SortingLayer::GetLayerValueFromName(backSortingLayerName_);
    const int frontLayer = SortingLayer::GetLayerValueFromName(frontSortingLayerName_);
    // (back, front]
    return !AtOrBelow(layer, order, backLayer, backSortingOrder_) &&
           AtOrBelow(layer, order, frontLayer, frontSortingOrder_);
}

Bounds SpriteMask::bounds() const {
    Sprite* s = sprite_.Get();
    if (!s) return Bounds(transform()->position(), Vector3());
    const Bounds local = s->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    const Transform* t = transform();
    // Starting from a corner with zero size keeps the world origin out of the box. All four
    // corners are needed, because under rotation any of them can be the outermost.
    Bounds world(t->TransformPoint(lo), Vector3());
    world.Encapsulate(t->TransformPoint(Vector3(hi.x, lo.y, 0)));
    world.Encapsulate(t->TransformPoint(Vector3(hi.x, hi.y, 0)));
    world.Encapsulate(t->TransformPoint(Vector3(lo.x, hi.y, 0)));
    return world;
}

Rect SpriteMask::ScreenRect(const Camera& camera) const {
    Sprite* s = sprite_.Get();
    if (!s) return Rect();
    const Bounds local = s->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    const Transform* t = transform();
    // The inverted infinities let the first corner set all four edges.
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity, y1 = Mathf::NegativeInfinity;
    for (Vector3 corner : {lo, Vector3(hi.x, lo.y, 0), Vector3(hi.x, hi.y, 0), Vector3(lo.x, hi.y, 0)}) {
        const Vector3 screen = camera.WorldToScreenPoint(t->TransformPoint(corner));
        x0 = std::min(x0, screen.x);
        y0 = std::min(y0, screen.y);
        x1 = std::max(x1, screen.x);
        y1 = std::max(y1, screen.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The sprite goes through SpriteRefAccess so that a plain texture can be given for it. The members
// are handed over directly, bypassing the setters and their redraw requests.
void SpriteMask::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    SpriteRefAccess::Visit(visitor, "sprite", sprite_);
    visitor.Field("alphaCutoff", alphaCutoff_);
    visitor.Field("isCustomRangeActive", isCustomRangeActive_);
    visitor.Field("frontSortingLayerName", frontSortingLayerName_);
    visitor.Field("frontSortingOrder", frontSortingOrder_);
    visitor.Field("backSortingLayerName", backSortingLayerName_);
    visitor.Field("backSortingOrder", backSortingOrder_);
}

}  // namespace engine
