#pragma once
// OverlayPass: immediate-mode drawing over everything else, every drawn frame — a texture over a rectangle
// (a video frame, a full-screen movie, a debug read-out). Callbacks run in the order added, after the
// UI, just before Present.
//
// - Adding or removing a callback requests a redraw. An overlay that changes every frame (video) must
//   itself call Redraw::Request() while it plays; otherwise frames are drawn only when something else
//   asks.
// - Runtime::Get().Reset() drops every callback (they belong to scene objects).
// - Main thread only.
#include <cstdint>
#include <functional>

namespace engine {

class Renderer2D;

class OverlayPass {
public:
    using Token = std::uint64_t;

    static Token Add(std::function<void(Renderer2D&)> draw);
    static bool Remove(Token token);
    static void Clear();
    static int count();

    // Called by RenderSystem.
    static void DrawAll(Renderer2D& renderer);
};

}  // namespace engine
