/*
 * Finds the graphics of one canvas that lie under a screen point and reports them front to back. A
 * walk over the whole drawn canvas numbers graphics in draw order, tests those belonging to the
 * raycaster's own canvas, and the hits are then sorted by that number, highest first. Each result
 * also carries the canvas's sorting values and the camera's depth, so that hits from several
 * raycasters can be ordered together. Enabled raycasters register themselves in a shared list that
 * the event system reads.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
    Vector3 worldPosition;
};

// Walks the drawn canvas as the canvas pass does, numbering graphics in draw order, and collects the hits
// among the graphics that belong to `owner`.
class HitWalker {
public:
    // Good for a single Run: the depth counter isn't reset and the hits are moved out at the end.
    // It holds references to both canvases, so they must outlive it.
    HitWalker(const Canvas& drawCanvas, const Canvas& owner, const Camera* camera, Vector2 point, bool ignoreReversed)
        : drawCanvas_(drawCanvas), owner_(owner), camera_(camera), point_(point), ignoreReversed_(ignoreReversed) {}

    std::vector<Hit> Run() {
        // The walk begins at the drawn canvas, so the effect of canvas groups further up has to be
        // worked out first and passed in.
        CanvasGroup::State state;
        if (Transform* parent = drawCanvas_.transform()->parent())
            state = CanvasGroup::EffectiveState(parent->gameObject());
        Visit(drawCanvas_.gameObject(), state, nullptr);
        return std::move(hits_);
    }

private:
    // state and nearest are passed by value: what a group or nested canvas changes holds for its
    // own subtree and doesn't leak to siblings.
    void Visit(GameObject* go, CanvasGroup::State state, const Canvas* nearest) {
        if (!go->activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        for (Component* c : go->Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                // Only the first enabled graphic on an object counts; further ones get neither a
                // number nor a test.
                if (!graphic && g->isActiveAndEnabled()) graphic = g;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                state = group->Apply(state);
            } else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->isActiveAndEnabled()) {
                // Leaves out the whole subtree, which takes no numbers here. The drawn canvas
                // itself is exempt, or a walk starting at an overriding canvas would end at once.
                if (canvas != &drawCanvas_ && canvas->overrideSorting()) return;  // raycast in its own turn
                nearest = canvas;
            }
        }
        // Handled after all components have been seen, so a group or canvas listed after the
        // graphic still applies to it.
        if (graphic) {
            // The number is taken before any test, so graphics that can't be hit still use one up.
            // If the second of three graphics is no raycast target, the others keep 0 and 2,
            // matching their draw order.
            const int depth = depth_++;
            if (nearest == &owner_ && graphic->raycastTarget() && state.blocksRaycasts) Test(*graphic, depth);
        }
        const auto children = go->transform()->Children();
        for (Transform* child : children) Visit(child->gameObject(), state, nearest);
    }

    void Test(Graphic& graphic, int depth) {
        const RectTransform* rect = dynamic_cast<const RectTransform*>(graphic.transform());
        if (!rect) return;
        const Vector3 viewForward = camera_ ? camera_->transform()->forward() : Vector3::Forward();
        // The dot product is positive when the rect faces the same way as the view. Rects turned
        // away are dropped, and so are those seen exactly edge-on, where it is 0.
        if (ignoreReversed_ && Vector3::Dot(viewForward, rect->forward()) <= 0.0f) return;
        if (!graphic.Raycast(point_, camera_)) return;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point_, camera_, world)) return;
        float distance = 0.0f;
        if (camera_) {
            // Depth along the view direction, not straight-line distance, so it can be compared
            // with the far clip plane. Without a camera the distance stays 0.
            distance = Vector3::Dot(world - camera_->transform()->position(), viewForward);
            if (distance < 0.0f || distance > camera_->farClipPlane()) return;
        }
        hits_.push_back(Hit{&graphic, depth, distance, world});
    }

    const Canvas& drawCanvas_;
    const Canvas& owner_;
    const Camera* camera_;
    Vector2 point_;
    bool ignoreReversed_;
    int depth_ = 0;
    std::vector<Hit> hits_;
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    // Only overlay canvases have a real priority; the others get the lowest int and so rank below
    // any overlay on this value.
    if (!c || c->effectiveRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) return INT_MIN;
    return c->sortingCanvas()->sortingOrder();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* c = canvas();
    if (!c || c->effectiveRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) return INT_MIN;
    // Position among the sorted draw canvases. A nested canvas uses the place of the canvas it is
    // sorted with.
    const auto order = Canvas::SortedDrawCanvases();
    const auto it = std::find(order.begin(), order.end(), c->sortingCanvas());
    return it == order.end() ? INT_MIN : static_cast<int>(it - order.begin());
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    Raycast(screenPoint, results);
    return results;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* owner = canvas();
    if (!IsActive() || !owner || !owner->isActiveAndEnabled()) return;
    Camera* camera = owner->eventCamera();
    // A world-space canvas can't turn a screen point into a ray without a camera, so it gives no
    // hits.
    if (owner->effectiveRenderMode() == CanvasRenderMode::WorldSpace && !camera) return;
    if (camera) {
        if (!camera->pixelRect().Contains(screenPoint)) return;
    } else if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > Screen::width() ||
               screenPoint.y > Screen::height()) {
        return;
    }
    Canvas* drawCanvas = owner->sortingCanvas();
    std::vector<Hit> hits = HitWalker(*drawCanvas, *owner, camera, screenPoint, ignoreReversedGraphics_).Run();
    // Graphics drawn later cover earlier ones, so the highest number comes first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    const int sortPriority = sortOrderPriority();
    const int renderPriority = renderOrderPriority();
    const int layer = drawCanvas->sortingLayerValue();
    const int order = drawCanvas->sortingOrder();
    for (const Hit& hit : hits) {
        RaycastResult r;
        r.gameObject = hit.graphic->gameObject();
        r.graphic = hit.graphic;
        r.module = Ref<Component>(const_cast<GraphicRaycaster*>(this));
        r.eventCamera = camera;
        r.drawCanvas = drawCanvas;
        r.screenPosition = screenPoint;
        r.worldPosition = hit.worldPosition;
        r.worldNormal = hit.graphic->transform()->rotation() * Vector3::Back();
        r.distance = hit.distance;
        r.depth = hit.depth;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.sortOrderPriority = sortPriority;
        r.renderOrderPriority = renderPriority;
        r.cameraDepth = camera ? camera->depth() : 0.0f;
        // Counts on from hits already in the list, since results are appended: after two hits of
        // another raycaster, the first one here gets index 2.
        r.index = static_cast<int>(results.size());
        results.push_back(std::move(r));
    }
}

// Returns the live list, which changes as raycasters are enabled or disabled; copy it before
// running code that may do so.
const std::vector<GraphicRaycaster*>& GraphicRaycaster::ActiveRaycasters() { return Registry(); }

void GraphicRaycaster::OnEnable() {
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void GraphicRaycaster::OnDisable() { std::erase(Registry(), this); }

void GraphicRaycaster::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("ignoreReversedGraphics", ignoreReversedGraphics_);
    visitor.Field("blockingObjects", blockingObjects_);
    visitor.Field("blockingMask", blockingMask_);
}

}  // namespace engine
