#pragma once
// RenderSystem: draws frames — only when something visible changed — and owns the renderer (and, for a
// desktop run, the window).
//
// A drawn frame, in order:
//   1. clear with the main camera's background colour (black without a camera);
//   2. passes added with order < 0, by order (then by the order they were added);
//   3. for each enabled camera by depth: the world renderers (SpriteRenderer, ...) on layers in its
//      culling mask, sorted by sorting-layer value, then sortingOrder, then distance from the camera
//      (farther first), then hierarchy order;
//   4. passes with order >= 0 (the UI registers its canvas pass here);
//   5. the overlay callbacks (OverlayPass), top-most;
//   6. Present.
// A frame is drawn in the Render phase when Redraw::Pending() or the window was exposed or resized;
// after an exposure the renderer draws that frame whole (it otherwise redraws only what changed);
// Redraw is cleared as the frame starts (so a request made while drawing asks for the next frame). A
// minimised window draws nothing and keeps the request for the restore. SecondsUntilDue is infinity:
// drawing never keeps the app awake by itself.
//
// - Initialize(RenderMode::Headless, w, h) makes an offscreen renderer (no SDL video needed);
//   Initialize(RenderMode::Window, w, h) opens the desktop window (SDL video must be available) and hooks
//   it into the main loop. Either sets Screen's resolution. Initializing again shuts the old one down first.
// - Passes are library registrations: they survive Runtime::Get().Reset(), Shutdown and a new
//   Initialize, like the component registry. NOTE: a pass capturing something shorter-lived (a test's
//   locals) must be removed with RemovePass (or ClearPasses) before that goes away.
// - Runtime::Get().Reset() keeps the renderer, window and passes, drops the overlay callbacks and
//   requests a redraw.
// - A pass may add or remove passes while it runs; the change takes effect from the next frame.
// - Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/store/Result.h"

namespace engine {

class DesktopWindow;
class Renderer2D;

enum class RenderMode { Headless, Window };

class RenderSystem {
public:
    using PassToken = std::uint64_t;
    using Pass = std::function<void(Renderer2D&)>;

    static Status Initialize(RenderMode mode, int width = 1280, int height = 720);
    static void Shutdown();
    static bool initialized();

    // nullptr before Initialize.
    static Renderer2D* renderer();
    // nullptr unless initialized with RenderMode::Window.
    static DesktopWindow* window();

    static PassToken AddPass(int order, Pass pass);
    static bool RemovePass(PassToken token);
    // Drops every pass (test fixtures).
    static void ClearPasses();

    // Draws a frame now, pending or not (and clears Redraw).
    static void DrawNow();
    // Draws a fresh frame and writes it as PNG (the scripted driver's `shot NAME`); the folder must exist.
    static Status SaveScreenshot(const std::filesystem::path& path);

    // Frames drawn since Initialize (for tests and benchmarks).
    static std::uint64_t framesDrawn();
    // A frame that must be drawn although nothing requested it (window exposed).
    static void MarkExposed();
};

}  // namespace engine
