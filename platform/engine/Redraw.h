#pragma once
// Redraw: the "something visible changed" flag. Anything that changes what the screen shows (a transform
// moving, a colour, a sprite, a text, a running tween or animation) calls Request(); the renderer draws a
// frame only when one is pending and clears it. Requesting also asks the runtime for a frame.
// Main thread only.
namespace engine {

class Redraw {
public:
    static void Request();
    static bool Pending() { return pending_; }
    static void Clear() { pending_ = false; }

private:
    static inline bool pending_ = true;
};

}  // namespace engine
