/*
 * Queues callbacks until a frame is complete, then reads the output back once, flips it to bottom
 * row first and hands the same picture to each of them. The queue and the last picture live in one
 * static state, which Reset empties.
 */
#include "platform/render/FrameCapture.h"

#include <cstring>

#include "platform/engine/Redraw.h"
#include "platform/render/Renderer2D.h"

namespace engine {

namespace {

struct CaptureState {
    std::vector<FrameCapture::Done> waiting;
    CapturedFrame last;
};

CaptureState& State() {
    static CaptureState state;
    return state;
}

}  // namespace

Color32 CapturedFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<size_t>(y) * width + x];
}

void FrameCapture::RequestAtFrameEnd(Done done) {
    if (!done) return;
    State().waiting.push_back(std::move(done));
    // Asks for a frame, so the request need not wait for something else to cause one.
    Redraw::Request();
}

const CapturedFrame& FrameCapture::lastFrame() { return State().last; }
bool FrameCapture::pending() { return !State().waiting.empty(); }

void FrameCapture::Reset() {
    State().waiting.clear();
    State().last = {};
}

void FrameCapture::FrameComplete(Renderer2D& renderer) {
    CaptureState& state = State();
    if (state.waiting.empty()) return;
    std::vector<Done> callbacks;
    callbacks.swap(state.waiting);  // a callback asking again waits for the next frame

    const std::vector<std::uint8_t> topFirst = renderer.ReadPixels();
    CapturedFrame frame;
    frame.width = renderer.outputWidth();
    frame.height = renderer.outputHeight();
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    // On a size mismatch the copy is skipped; the callbacks still run, with the pixels as resize
    // left them. Otherwise rows are reversed: at height 3, row 0 comes from source row 2.
    if (topFirst.size() == frame.pixels.size() * 4) {
        for (int row = 0; row < frame.height; ++row)
            std::memcpy(&frame.pixels[static_cast<size_t>(row) * frame.width],
                        topFirst.data() + static_cast<size_t>(frame.height - 1 - row) * frame.width * 4,
                        static_cast<size_t>(frame.width) * 4);
    }
    // Stored before the callbacks run, so lastFrame() inside one already gives this picture. They
    // receive a reference to this shared copy, which the next capture overwrites.
    state.last = std::move(frame);
    for (Done& done : callbacks) done(state.last);
}

}  // namespace engine
