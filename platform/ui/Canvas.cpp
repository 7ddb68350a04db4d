/*
 * Keeps the list of enabled canvases, fits root canvases to their screen or camera, and works out
 * the drawing order. Settings such as render mode, scale and camera are taken from the root
 * canvas, found by climbing the parents through enabled canvases. Changes to what shapes the root
 * go through UpdateRootRect, which sets the scale first and then the rect. SortedDrawCanvases
 * lists only canvases that sort for themselves; the others belong to the one sortingCanvas
 * returns.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

namespace {

// Holds plain pointers in the order of enabling and owns none: OnEnable adds a canvas and
// OnDisable removes it.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// A disabled canvas is passed over, so the search goes on to the next object up as if it were not
// there.
Canvas* EnabledCanvasOn(const Transform* t) {
    for (Component* c : t->gameObject()->Components())
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

// Starts at the parent, so a canvas is never found as its own parent.
Canvas* ParentCanvas(const Canvas& canvas) {
    for (Transform* t = canvas.transform()->parent(); t; t = t->parent())
        if (Canvas* found = EnabledCanvasOn(t)) return found;
    return nullptr;
}

// Scene position, then sibling indices from the root down: compares as hierarchy (depth-first) order.
std::vector<int> HierarchyKey(const Canvas* canvas) {
    std::vector<int> key;
    // Gathered from the leaf up and reversed at the end. A child with index 1 under a root with
    // index 2 in the first scene pushes 1, 2, 0 and yields {0, 2, 1}. Its parent's key {0, 2} is a
    // prefix of that and sorts before it.
    for (const Transform* t = canvas->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    const int handle = canvas->gameObject()->scene().handle();
    const auto& loaded = Runtime::Get().loadedScenes;
    const auto it = std::find(loaded.begin(), loaded.end(), handle);
    // A scene not in the loaded list sorts after the listed ones: with two loaded, it gets 2.
    key.push_back(it == loaded.end() ? static_cast<int>(loaded.size()) : static_cast<int>(it - loaded.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Also true for a camera-mode canvas with no camera set, which UpdateRootRect likewise fits to the
// screen.
bool DrawsAsOverlay(const Canvas* canvas) {
    return canvas->eventCamera() == nullptr && canvas->effectiveRenderMode() != CanvasRenderMode::WorldSpace;
}

}  // namespace

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (renderMode_ == mode) return;
    renderMode_ = mode;
    UpdateRootRect();
    Redraw::Request();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateRootRect();
    Redraw::Request();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdateRootRect();
    Redraw::Request();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    Redraw::Request();
}

void Canvas::SetOverrideSorting(bool value) {
    overrideSorting_ = value;
    Redraw::Request();
}

void Canvas::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    Redraw::Request();
}

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

void Canvas::SetSortingLayerID(int id) { SetSortingLayerName(SortingLayer::IDToName(id)); }

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

// A nested canvas reports its root's factor; its own field counts only while it is a root.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(factor > 0.0f)) {
        Debug::LogWarning("Canvas: scale factor must be positive on '" + name() + "'; using 1");
        factor = 1.0f;
    }
    if (scaleFactor_ == factor) return;
    scaleFactor_ = factor;
    // On a root with an applied CanvasScaler, this call replaces the factor just set with the
    // scaler's.
    UpdateRootRect();
    Redraw::Request();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root ? root->referencePixelsPerUnit_ : referencePixelsPerUnit_;
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value > 0.0f ? value : 100.0f;
    Redraw::Request();
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

// Starts from this canvas, so the result is never null; the callers above and below rely on that.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Canvas* up = ParentCanvas(*this); up; up = ParentCanvas(*up)) root = up;
    return const_cast<Canvas*>(root);
}

// Climbs until a canvas overrides sorting or has no parent canvas. A plain canvas inside an
// overriding one returns the overriding one, even if that is itself nested.
Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting_) return const_cast<Canvas*>(this);
    Canvas* parent = ParentCanvas(*this);
    return parent ? parent->sortingCanvas() : const_cast<Canvas*>(this);
}

CanvasRenderMode Canvas::effectiveRenderMode() const { return rootCanvas()->renderMode_; }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case CanvasRenderMode::ScreenSpaceOverlay: return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera: return root->worldCamera_.Get();
        // Only world space falls back to the main camera; in camera mode a missing camera gives
        // null.
        case CanvasRenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    const CanvasRenderMode mode = effectiveRenderMode();
    Camera* camera = eventCamera();
    if (mode == CanvasRenderMode::WorldSpace) return RectTransformUtility::ScreenRectOf(rectTransform(), camera);
    if (camera) return camera->pixelRect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::UpdateRootRect() {
    // World-space and nested canvases keep the rect they were given; only an enabled screen-space
    // root is driven.
    if (!isActiveAndEnabled() || renderMode_ == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rect = rectTransform();
    if (!rect) return;
    Camera* camera = renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    const Rect viewport = camera
                              ? camera->pixelRect()
                              : Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector2 screenSize = viewport.Size();
    // The scaler has to run before the size is divided below, or the rect would be laid out with
    // the previous factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isApplied()) {
        scaleFactor_ = scaler->ComputeScaleFactor(screenSize);
        referencePixelsPerUnit_ = scaler->ComputeReferencePixelsPerUnit();
    }
    if (!(scaleFactor_ > 0.0f)) scaleFactor_ = 1.0f;
    const float scale = scaleFactor_;
    // The rect is sized in canvas units: a 1920 x 1080 viewport at scale 2 gives 960 x 540.
    const Vector2 size = screenSize / scale;
    if (camera) {
        const Vector2 center = viewport.Center();
        const Vector3 worldCenter = camera->ScreenToWorldPoint(Vector3(center.x, center.y, planeDistance_));
        // Dividing by pixels per unit turns canvas units into world units. At scale 2 and 100
        // pixels per unit the rect is scaled by 0.02, so 960 units span 19.2 world units, the same
        // as 1920 pixels.
        const float pixelsPerUnit = camera->pixelsPerUnit();
        rect->DriveAsCanvasRoot(size, worldCenter, camera->transform()->rotation(),
                                pixelsPerUnit > 0.0f ? scale / pixelsPerUnit : scale);
    } else {
        // Without a camera one world unit stands for one pixel, so the centre of a 1920 x 1080
        // screen lies at (960, 540).
        rect->DriveAsCanvasRoot(size, Vector3(screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f), Quaternion::Identity(),
                                scale);
    }
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Registry(); }

std::vector<Canvas*> Canvas::SortedDrawCanvases() {
    struct Entry {
        Canvas* canvas;
        bool overlay;
        float cameraDepth;
        int layer;
        int order;
        std::vector<int> hierarchy;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : Registry()) {
        // A nested canvas without its own sorting is left out here, since it is ordered with the
        // canvas it sorts under.
        if (!canvas->isActiveAndEnabled() || canvas->sortingCanvas() != canvas) continue;
        Camera* camera = canvas->eventCamera();
        entries.push_back(Entry{canvas, DrawsAsOverlay(canvas), camera ? camera->depth() : 0.0f,
                                canvas->sortingLayerValue(), canvas->sortingOrder(), HierarchyKey(canvas)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return !a.overlay;  // camera and world canvases first
        // Depth counts only between canvases that are not overlays; one without a camera was
        // entered with depth 0.
        if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.hierarchy < b.hierarchy;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    // Iterates over a copy, because a canvas enabled or disabled during the updates changes the
    // registry and would invalidate the loop.
    const auto canvases = Registry();
    for (Canvas* canvas : canvases)
        if (canvas->IsAlive()) canvas->UpdateRootRect();
    // Runs after the root rects are updated, so layouts are rebuilt against the new sizes.
    LayoutRebuilder::RebuildPending();
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    // Guards against a second entry, which would put the canvas in the draw list twice.
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
    if (!rectTransform())
        Debug::LogWarning("Canvas: '" + gameObject()->Path() + "' has no RectTransform; its UI cannot be laid out");
    // Comes before the notification, so the UI below finds the root's scale and size already set.
    UpdateRootRect();
    NotifyHierarchyChanged();
    Redraw::Request();
}

void Canvas::OnDisable() {
    // Removed before the notification, so handlers that read ActiveCanvases no longer find it.
    std::erase(Registry(), this);
    NotifyHierarchyChanged();
    Redraw::Request();
}

void Canvas::OnTransformParentChanged() {
    if (!isActiveAndEnabled()) return;
    UpdateRootRect();
    NotifyHierarchyChanged();
}

// Called when a canvas appears, goes or moves, as each of these can change which canvas the UI
// under it belongs to.
void Canvas::NotifyHierarchyChanged() {
    for (UIBehaviour* ui : gameObject()->GetComponentsInChildren<UIBehaviour>(true)) ui->OnCanvasHierarchyChanged();
}

void Canvas::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("renderMode", renderMode_);
    visitor.Field("worldCamera", worldCamera_);
    visitor.Field("planeDistance", planeDistance_);
    visitor.Field("sortingOrder", sortingOrder_);
    visitor.Field("overrideSorting", overrideSorting_);
    visitor.Field("sortingLayerName", sortingLayerName_);
    visitor.Field("pixelPerfect", pixelPerfect_);
    // Reading writes the fields without the setters, so the rect update and redraw they would have
    // made are done once here.
    if (visitor.IsReading()) {
        UpdateRootRect();
        Redraw::Request();
    }
}

}  // namespace engine
