/*
 * Decides in the Render phase whether a frame is due and draws it back to front into one
 * Renderer2D. A single process-wide State holds the renderer, the optional window, the ordered
 * passes and a cached list of world renderers. Initialize fills it and hooks in the frame system
 * and the screen listener; Shutdown undoes that but leaves the passes. DrawFrame is the one path
 * that draws, shared by the phase hook, DrawNow and SaveScreenshot.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

struct PassEntry {
    int order;
    RenderSystem::PassToken token;  // increases with each Add, so it also orders equal `order`s
    RenderSystem::Pass draw;
};

class RenderFrameSystem final : public FrameSystem {
public:
    void OnPhase(FramePhase phase) override;
    void Reset() override {
        OverlayPass::Clear();
        Redraw::Request();
    }
};

// Every renderer of the loaded scenes in hierarchy order, active or not, with what kind of renderer it is:
// walked again only when the hierarchy or the loaded scenes changed, not on every frame drawn.
class WorldRenderers {
public:
    struct Entry {
        Renderer* renderer;
        SpriteMask* mask;        // when the renderer is a mask
        SpriteRenderer* sprite;  // when it is a sprite
    };
    // Gives a reference to the cached list itself, so a later call that walks the hierarchy again
    // changes what the reference shows. The casts to mask and sprite are made once per walk and
    // not once per frame.
    const std::vector<Entry>& Current() {
        Runtime& runtime = Runtime::Get();
        if (!Holds(runtime)) {
            version_ = runtime.hierarchyVersion();
            scenes_.clear();
            for (int handle : runtime.loadedScenes) scenes_.push_back(SceneState(runtime, handle));
            scenes_.push_back(SceneState(runtime, runtime.persistentScene));
            entries_.clear();
            for (Renderer* r : runtime.FindObjectsOfType<Renderer>(true))
                entries_.push_back(Entry{r, dynamic_cast<SpriteMask*>(r), dynamic_cast<SpriteRenderer*>(r)});
        }
        return entries_;
    }

private:
    static std::pair<int, bool> SceneState(Runtime& runtime, int handle) {
        const Runtime::SceneRecord* scene = runtime.FindScene(handle);
        return {handle, scene && scene->loaded};
    }
    // Compares the hierarchy version, then each scene's handle and loaded flag. The extra one in
    // the size test is the persistent scene, kept last. A fresh cache has no scenes, so the size
    // test fails and the first call walks; it also means back() is reached only when there is an
    // entry.
    bool Holds(Runtime& runtime) const {
        if (runtime.hierarchyVersion() != version_ || scenes_.size() != runtime.loadedScenes.size() + 1) return false;
        for (size_t i = 0; i < runtime.loadedScenes.size(); ++i)
            if (scenes_[i] != SceneState(runtime, runtime.loadedScenes[i])) return false;
        return scenes_.back() == SceneState(runtime, runtime.persistentScene);
    }

    std::uint64_t version_ = ~std::uint64_t{0};
    std::vector<std::pair<int, bool>> scenes_;  // the loaded scenes walked, then the persistent one
    std::vector<Entry> entries_;
};

struct State {
    WorldRenderers worldRenderers;
    // Declared before the renderer: members are destroyed in reverse order, so at exit too the
    // renderer goes before the window it draws into.
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<Renderer2D> renderer;
    RenderFrameSystem system;
    bool systemAdded = false;
    std::vector<PassEntry> passes;
    RenderSystem::PassToken nextToken = 0;
    std::uint64_t framesDrawn = 0;
    bool exposed = true;
    Event<int, int>::Token screenToken = 0;
    bool screenSubscribed = false;
};

// Built on first use, so a pass can be added from another file's static set-up whatever the order
// of initialisation.
State& GetState() {
    static State state;
    return state;
}

// Run twice a frame with the same list: once for the passes below zero, once for the rest. An
// empty function is skipped, since calling one would throw.
void RunPasses(Renderer2D& renderer, const std::vector<PassEntry>& passes, bool negative) {
    for (const PassEntry& pass : passes) {
        if ((pass.order < 0) != negative || !pass.draw) continue;
        pass.draw(renderer);
    }
}

// A layer outside 0 to 31 has no bit in the mask and counts as seen; shifting by it would be
// undefined. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and is drawn, while layer 1 gives
// 2, whose low bit is 0, and is not.
bool InCullingMask(const Camera& camera, const GameObject* go) {
    const int layer = go->layer();
    if (layer < 0 || layer > 31) return true;
    return (static_cast<unsigned>(camera.cullingMask()) >> layer) & 1u;
}

struct Drawable {
    WorldRenderers::Entry entry;
    int layerValue;
    int order;
    float distance;
};

// Collects the screen rectangles of the masks that affect this sprite and that this camera can
// see, then draws the sprite clipped to them or around them. A sprite visible only inside masks is
// not drawn at all when no rectangle is left.
void DrawWithMasks(Renderer2D& out, const Camera& camera, SpriteRenderer& sprite,
                   const std::vector<SpriteMask*>& masks) {
    std::vector<Rect> rects;
    for (SpriteMask* mask : masks) {
        if (!mask->Affects(sprite)) continue;
        if (!InCullingMask(camera, mask->gameObject())) continue;
        const Rect r = mask->ScreenRect(camera);
        if (r.width > 0 && r.height > 0) rects.push_back(r);
    }
    if (sprite.maskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
        // NOTE: where two masks overlap, the sprite is drawn twice there (visible with translucent sprites).
        for (const Rect& r : rects) out.DrawMasked(r, true, [&] { sprite.Render(out, camera); });
        return;
    }
    // Outside of no mask is everywhere, so the sprite is drawn whole.
    if (rects.empty()) {
        sprite.Render(out, camera);
        return;
    }
    Rect all = rects.front();
    for (const Rect& r : rects)
        all = Rect::MinMaxRect(std::min(all.XMin(), r.XMin()), std::min(all.YMin(), r.YMin()),
                               std::max(all.XMax(), r.XMax()), std::max(all.YMax(), r.YMax()));
    out.DrawMasked(all, false, [&] { sprite.Render(out, camera); });
}

// Splits the live, enabled renderers into masks and drawables once, then goes through the cameras,
// each with its own culling, sorting and viewport clip. Masks are never drawn; they only shape
// sprites.
void DrawWorld(Renderer2D& out, Camera* main) {
    std::vector<WorldRenderers::Entry> renderers;
    std::vector<SpriteMask*> masks;
    for (const WorldRenderers::Entry& entry : GetState().worldRenderers.Current()) {
        Renderer* r = entry.renderer;
        if (!r->IsAlive() || r->gameObject()->IsDestroyPending()) continue;
        // Cleared for every live renderer before any camera draws, disabled ones included. A
        // renderer that one camera draws then stays marked even when the next camera skips it.
        r->SetVisibleForFrame(false);
        if (!r->isActiveAndEnabled()) continue;
        if (entry.mask)
            masks.push_back(entry.mask);
        else
            renderers.push_back(entry);
    }
    for (Camera* camera : Camera::allCameras()) {
        const Rect viewport = camera->pixelRect();
        // The main camera's colour already fills the whole output from DrawFrame's Clear; another
        // camera fills only its own viewport.
        if (camera != main && camera->clearFlags() == CameraClearFlags::SolidColor) {
            Color background = camera->backgroundColor();
            background.a = 1.0f;
            // With blending off the colour replaces what is there. Alpha is set again because the
            // drawing that follows expects the mode Clear left.
            out.SetBlendMode(BlendMode::None);
            out.FillRect(viewport, background);
            out.SetBlendMode(BlendMode::Alpha);
        }
        std::vector<Drawable> visible;
        for (const WorldRenderers::Entry& entry : renderers) {
            Renderer* r = entry.renderer;
            if (!InCullingMask(*camera, r->gameObject())) continue;
            const float distance = camera->WorldToScreenPoint(r->transform()->position()).z;
            visible.push_back(Drawable{entry, r->sortingLayerValue(), r->sortingOrder(), distance});
        }
        // Stable: equal keys keep hierarchy order.
        std::stable_sort(visible.begin(), visible.end(), [](const Drawable& a, const Drawable& b) {
            if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
            if (a.order != b.order) return a.order < b.order;
            // The farther one comes first, so the nearer one is painted over it.
            return a.distance > b.distance;
        });
        out.PushClipRect(viewport);
        for (const Drawable& d : visible) {
            SpriteRenderer* sprite = d.entry.sprite;
            if (sprite && sprite->maskInteraction() != SpriteMaskInteraction::None)
                DrawWithMasks(out, *camera, *sprite, masks);
            else
                d.entry.renderer->Render(out, *camera);
            d.entry.renderer->SetVisibleForFrame(true);
        }
        out.PopClipRect();
        ImageEffect::ApplyToCamera(out, *camera);
    }
}

// One frame into the renderer; Present only when asked (a screenshot reads the frame first).
void DrawFrame(bool present) {
    State& state = GetState();
    if (!state.renderer) return;
    Renderer2D& out = *state.renderer;
    // Cleared first: anything drawn below may request the next frame (an animated overlay).
    Redraw::Clear();
    // Lowered before drawing, so an exposure marked while the frame is drawn still counts for the
    // next one.
    state.exposed = false;

    Camera* main = Camera::main();
    Color background = Color::Black();
    if (main &&
        (main->clearFlags() == CameraClearFlags::SolidColor || main->clearFlags() == CameraClearFlags::Skybox)) {
        background = main->backgroundColor();
        background.a = 1.0f;  // the screen is opaque
    }
    out.Clear(background);

    const std::vector<PassEntry> passes = state.passes;  // passes may change passes
    RunPasses(out, passes, true);
    DrawWorld(out, main);
    RunPasses(out, passes, false);
    OverlayPass::DrawAll(out);
    // Runs before Present, while the finished frame can still be read from the renderer.
    FrameCapture::FrameComplete(out);
    ++state.framesDrawn;
    if (present) out.Present();
}

void RenderFrameSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    State& state = GetState();
    if (!state.renderer) return;
    // Nothing shows while minimised; the pending redraw waits for the restore.
    if (state.window && state.window->minimized()) return;
    bool exposed = state.exposed;
    if (state.window && state.window->TakeExposed()) exposed = true;
    // An exposed window may have lost its picture: the next frame is drawn whole, not just what changed.
    if (exposed) state.renderer->InvalidateFrame();
    if (Redraw::Pending() || exposed) DrawFrame(true);
}

// Only a headless renderer has a surface of its own to resize. When that fails the error is logged
// and the old size stays in use.
void FollowScreen(int width, int height) {
    State& state = GetState();
    if (state.renderer && state.renderer->headless()) {
        if (Status resized = state.renderer->Resize(width, height); !resized.ok())
            Debug::LogError("RenderSystem: " + resized.error());
    }
    Redraw::Request();
}

}  // namespace

// Window and renderer are held in locals until both exist, so a failure part way leaves State
// empty and frees what was made.
Status RenderSystem::Initialize(RenderMode mode, int width, int height) {
    State& state = GetState();
    if (state.renderer) Shutdown();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (mode == RenderMode::Window) {
        auto window = DesktopWindow::Create(width, height);
        if (!window.ok()) return Error("RenderSystem: " + window.error());
        auto renderer = Renderer2D::CreateForWindow(window.value()->sdlWindow());
        if (!renderer.ok()) return Error("RenderSystem: " + renderer.error());
        state.window = std::move(window.value());
        state.renderer = std::move(renderer.value());
        const Vector2Int size = state.renderer->outputSize();
        // The size SDL reports is used and not the one asked for, as the two can differ on a
        // high-density display.
        Screen::SetResolution(size.x, size.y);
        state.window->AttachToMainLoop();
        Debug::Log(
            fmt::format("RenderSystem: {}x{} window, '{}' renderer", size.x, size.y, state.renderer->driverName()));
    } else {
        auto renderer = Renderer2D::CreateHeadless(width, height);
        if (!renderer.ok()) return Error("RenderSystem: " + renderer.error());
        state.renderer = std::move(renderer.value());
        Screen::SetResolution(width, height);
    }
    // Subscribed only after SetResolution above, so setting the first size does not call
    // FollowScreen.
    if (!state.screenSubscribed) {
        state.screenToken = Screen::resolutionChanged.Add(&FollowScreen);
        state.screenSubscribed = true;
    }
    if (!state.systemAdded) {
        Runtime::Get().AddSystem(&state.system);
        state.systemAdded = true;
    }
    state.exposed = true;
    state.framesDrawn = 0;
    Redraw::Request();
    return Ok();
}

// Each step checks or clears its own flag or pointer, so a second call does nothing. The token
// counter stays with the passes, so tokens handed out earlier remain valid and unique.
void RenderSystem::Shutdown() {
    State& state = GetState();
    if (state.systemAdded) {
        Runtime::Get().RemoveSystem(&state.system);
        state.systemAdded = false;
    }
    if (state.screenSubscribed) {
        Screen::resolutionChanged.Remove(state.screenToken);
        state.screenSubscribed = false;
    }
    state.renderer.reset();  // before the window it draws into
    state.window.reset();
}

bool RenderSystem::initialized() { return GetState().renderer != nullptr; }
Renderer2D* RenderSystem::renderer() { return GetState().renderer.get(); }
DesktopWindow* RenderSystem::window() { return GetState().window.get(); }

RenderSystem::PassToken RenderSystem::AddPass(int order, Pass pass) {
    State& state = GetState();
    const PassToken token = ++state.nextToken;
    PassEntry entry{order, token, std::move(pass)};
    // upper_bound lands behind entries of equal order: adding 0 to orders 0, 0, 5 gives position
    // 2. The list is therefore always sorted, and equal orders run in the order added. Tokens
    // start at 1, so 0 is never given out.
    auto at = std::upper_bound(state.passes.begin(), state.passes.end(), entry,
                               [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    state.passes.insert(at, std::move(entry));
    Redraw::Request();
    return token;
}

bool RenderSystem::RemovePass(PassToken token) {
    const auto removed = std::erase_if(GetState().passes, [&](const PassEntry& e) { return e.token == token; });
    if (removed > 0) Redraw::Request();
    return removed > 0;
}

void RenderSystem::ClearPasses() { GetState().passes.clear(); }

void RenderSystem::DrawNow() { DrawFrame(true); }

Status RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    State& state = GetState();
    if (!state.renderer) return Error("RenderSystem: no renderer for a screenshot");
    DrawFrame(false);
    Status saved = state.renderer->SavePNG(path);
    // Comes after the pixels are read, because SDL does not promise the back buffer's contents
    // once it is presented. It runs even when saving failed, so the drawn frame is still shown.
    state.renderer->Present();
    if (!saved.ok()) return Error("RenderSystem: cannot save screenshot: " + saved.error());
    return Ok();
}

std::uint64_t RenderSystem::framesDrawn() { return GetState().framesDrawn; }

// Sets the flag without touching Redraw; RequestFrame is needed as well so that a Render phase
// comes round to see it.
void RenderSystem::MarkExposed() {
    GetState().exposed = true;
    Runtime::Get().RequestFrame();
}

}  // namespace engine
