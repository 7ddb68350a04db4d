/*
 * Draws the canvases in the order SortedDrawCanvases gives, each by one depth-first walk. A new
 * Walker per canvas holds what the whole walk shares: the draw context, the clip stack and the
 * depth counter. Group state travels as an argument instead, so it falls back by itself when a
 * subtree ends, whereas a pushed clip has to be popped by the Visit that pushed it.
 */
#include "platform/ui/CanvasRenderPass.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrameSystem.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.XMin(), b.XMin()), y0 = Mathf::Max(a.YMin(), b.YMin());
    const float x1 = Mathf::Min(a.XMax(), b.XMax()), y1 = Mathf::Min(a.YMax(), b.YMax());
    // Rects that don't overlap give a zero size instead of a negative one: x ranges 0..100 and
    // 150..200 yield x0 = 150 and x1 = 100, and the Max turns that into 150..150. Visit relies on
    // this to detect an empty clip.
    return Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
}

// clips_ and savedClips_ grow and shrink together, one entry per masking object on the current
// path. context_.clipRect is the intersection of the whole output with those clips.
class Walker {
public:
    Walker(Renderer2D& renderer, Canvas& canvas) : renderer_(renderer), canvas_(canvas) {
        context_.canvas = &canvas;
        context_.camera = canvas.eventCamera();
        context_.scaleFactor = canvas.scaleFactor();
        const Vector2Int output = renderer.outputSize();
        context_.clipRect = Rect(0, 0, static_cast<float>(output.x), static_cast<float>(output.y));
    }

    void Run() {
        // Groups above the canvas still fade it (a nested canvas inherits its parents' groups).
        CanvasGroup::State state;
        // Starts from the parent because Visit applies the canvas object's own group. Starting
        // from the canvas would count that group twice, turning an alpha of 0.5 into 0.25. Without
        // a parent the default state, fully opaque, is used.
        if (Transform* parent = canvas_.transform()->parent())
            state = CanvasGroup::EffectiveState(parent->gameObject());
        Visit(canvas_.gameObject(), state);
    }

private:
    void Visit(GameObject* go, CanvasGroup::State state) {
        if (!go->activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        for (Component* c : go->Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                // The first enabled graphic on an object wins; further ones are neither drawn nor
                // given a depth.
                if (!graphic && g->isActiveAndEnabled()) graphic = g;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // state is this call's own copy, so the change reaches the graphic here and the
                // children but no siblings. Apply returns it unchanged for a disabled group.
                state = group->Apply(state);
            } else if (auto* m = dynamic_cast<Mask*>(c)) {
                if (m->isActiveAndEnabled()) mask = m;
            } else if (auto* rm = dynamic_cast<RectMask2D*>(c)) {
                if (rm->isActiveAndEnabled()) rectMask = rm;
            } else if (auto* nested = dynamic_cast<Canvas*>(c)) {
                // A nested canvas that sorts on its own is drawn in its own turn.
                if (nested != &canvas_ && nested->isActiveAndEnabled() && nested->overrideSorting()) return;
            }
        }
        auto* rect = dynamic_cast<RectTransform*>(go->transform());
        const bool maskActive = mask && mask->MaskEnabled() && rect;
        if (graphic) {
            // Graphics hidden by their mask or faded to zero still take a number, so depth follows
            // hierarchy order whether or not something is drawn. Counting restarts at 0 for each
            // canvas.
            graphic->SetDepth(depth_++);
            const bool hidden = maskActive && !mask->showMaskGraphic();
            if (!hidden && state.alpha > 0.0f) DrawGraphic(*graphic, state.alpha);
        }

        bool pushed = false;
        if (rect && (maskActive || (rectMask && rect))) {
            // Without an active mask the condition above guarantees a rectMask, so it can be
            // dereferenced here. With both present, the next line intersects the two areas.
            Rect clip = maskActive ? context_.ScreenRect(*rect) : context_.ScreenRect(*rect, rectMask->canvasRect());
            if (maskActive && rectMask) clip = Intersect(clip, context_.ScreenRect(*rect, rectMask->canvasRect()));
            const Rect narrowed = Intersect(context_.clipRect, clip);
            // Leaves before anything is pushed, so there is nothing to pop. The object's own
            // graphic has already been drawn: masks here clip the children, not the object itself.
            if (narrowed.width <= 0 || narrowed.height <= 0) return;  // nothing below can show
            // The stacks keep the clip as it is, not the narrowed one, so DrawGraphic can push
            // exactly the same rects again.
            clips_.push_back(clip);
            savedClips_.push_back(context_.clipRect);
            renderer_.PushClipRect(clip);
            context_.clipRect = narrowed;
            context_.hasClip = true;
            pushed = true;
        }
        const auto children = go->transform()->Children();
        for (Transform* child : children) Visit(child->gameObject(), state);
        // Undoes the push in full before returning to the parent, otherwise the clip would also
        // cut the siblings visited next.
        if (pushed) {
            renderer_.PopClipRect();
            clips_.pop_back();
            context_.clipRect = savedClips_.back();
            savedClips_.pop_back();
            context_.hasClip = !clips_.empty();
        }
    }

    void DrawGraphic(Graphic& graphic, float alpha) {
        // Set anew for each graphic, since context_ is shared by the walk and still holds the
        // previous graphic's alpha.
        context_.alpha = alpha;
        auto* maskable = dynamic_cast<MaskableGraphic*>(&graphic);
        if (maskable && !maskable->maskable() && !clips_.empty()) {
            // Drawn as if no mask were above it: lift the clips for this one call.
            for (std::size_t i = 0; i < clips_.size(); ++i) renderer_.PopClipRect();
            UiDrawContext unclipped = context_;
            // The oldest saved clip is the one from before the first push, which is the whole
            // output area set in the constructor.
            unclipped.clipRect = savedClips_.front();
            unclipped.hasClip = false;
            graphic.Draw(renderer_, unclipped);
            // Pushed outermost first, as Visit did, so that the stack is as before and the pops
            // still pending in Visit match their pushes.
            for (const Rect& clip : clips_) renderer_.PushClipRect(clip);
            return;
        }
        graphic.Draw(renderer_, context_);
    }

    Renderer2D& renderer_;
    Canvas& canvas_;
    UiDrawContext context_;
    std::vector<Rect> clips_;       // mask rects pushed on the renderer, outermost first
    std::vector<Rect> savedClips_;  // context clip before each push
    int depth_ = 0;
};

}  // namespace

void CanvasRenderPass::Draw(Renderer2D& renderer) {
    // Runs before the list is taken and walked, because clip areas are computed from the rects as
    // they stand at that moment.
    UiFrameSystem::Prepare();
    for (Canvas* canvas : Canvas::SortedDrawCanvases())
        if (canvas->IsAlive()) DrawCanvas(renderer, *canvas);
}

void CanvasRenderPass::DrawCanvas(Renderer2D& renderer, Canvas& canvas) {
    // A world-space canvas with no camera to see it through is not drawn.
    if (canvas.effectiveRenderMode() == CanvasRenderMode::WorldSpace && !canvas.eventCamera()) return;
    Walker(renderer, canvas).Run();
}

}  // namespace engine
