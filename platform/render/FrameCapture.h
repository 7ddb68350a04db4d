#pragma once
// FrameCapture: the picture of a whole drawn frame as 8-bit RGBA pixels, bottom row first (pixel (x, y)
// at index y * width + x, engine coordinates).
//
// - RequestAtFrameEnd(done): asks for a frame and calls done with it once it is complete (every camera,
//   pass and overlay drawn), before it is shown. Requests made while a frame is drawn wait for the next.
//   Several requests on one frame share one read-back.
// - lastFrame(): the frame the last request received (empty before any); it stays until the next capture.
// - Frame reads are not free (a full read-back): nothing is read on frames nobody asked for.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

class Renderer2D;

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first

    bool empty() const { return pixels.empty(); }
    // Transparent black outside the frame.
    Color32 At(int x, int y) const;
};

class FrameCapture {
public:
    using Done = std::function<void(const CapturedFrame&)>;

    static void RequestAtFrameEnd(Done done);
    static const CapturedFrame& lastFrame();
    static bool pending();
    // Drops the pending requests and the last frame (tests).
    static void Reset();

    // ---- for RenderSystem: a frame is complete in renderer ----
    static void FrameComplete(Renderer2D& renderer);
};

}  // namespace engine
