/*
 * Owns an SDL window and joins it to the main loop, the screen size and the application's pause
 * and focus state. Create builds the window and its subscriptions; AttachToMainLoop then installs
 * the waiter, the waker and the end-of-frame pump. Events arrive through WaitAndPump while the
 * loop sleeps or PumpEvents at the end of a frame, and both feed Handle. Size changes travel both
 * ways between the window and Screen, with resizingFromEvent_ stopping an echo.
 */
#include "platform/render/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WakeSignal.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace engine {

// Pumps the window's events at the end of every frame, so input reaches the next frame even while the
// loop ticks back to back without sleeping.
class DesktopWindowPump final : public FrameSystem {
public:
    explicit DesktopWindowPump(DesktopWindow& window) : window_(window) {}
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::EndOfFrame) window_.PumpEvents();
    }

private:
    DesktopWindow& window_;
};

namespace {

// One handler shared by all windows, held in a function-local static so it exists from its first
// use.
DesktopWindow::EventHandler& Handler() {
    static DesktopWindow::EventHandler handler;
    return handler;
}

}  // namespace

// Replaces the previous handler; an empty one turns the call in Handle off.
void DesktopWindow::SetEventHandler(EventHandler handler) { Handler() = std::move(handler); }

Result<std::unique_ptr<DesktopWindow>> DesktopWindow::Create(int width, int height, std::string title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Error(std::string("cannot start SDL video: ") + SDL_GetError());
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                     std::max(height, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!self->window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error("cannot create the window: " + error);
    }
    const int display = SDL_GetWindowDisplayIndex(self->window_);
    SDL_DisplayMode mode;
    // SDL reports a refresh rate of 0 when it is unknown; Screen then keeps the rate it has.
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Screen::SetRefreshRate(mode.refresh_rate);
    // The physical density drives UI scaling; a display that reports none keeps the default.
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0 && vertical > 0)
        Screen::SetDpi((horizontal + vertical) / 2);
    // A private event type lets Handle tell a wake-up from real input.
    self->wakeEventType_ = SDL_RegisterEvents(1);
    self->pump_ = std::make_unique<DesktopWindowPump>(*self);
    // The callbacks hold the raw pointer because self is moved out to the caller. The object's
    // address stays the same through that move, and the destructor removes both subscriptions
    // before it goes.
    DesktopWindow* raw = self.get();
    self->screenToken_ = Screen::resolutionChanged.Add([raw](int w, int h) { raw->FollowScreenSize(w, h); });
    self->minimizeToken_ = Application::minimizeRequested.Add([raw] { raw->Minimize(); });
    return self;
}

DesktopWindow::~DesktopWindow() {
    // Comes first because the waiter captures this and the runtime holds a pointer to pump_;
    // neither may be called once destruction goes on.
    DetachFromMainLoop();
    Screen::resolutionChanged.Remove(screenToken_);
    Application::minimizeRequested.Remove(minimizeToken_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::Minimize() {
    // The window's minimised event then raises the application pause, as a user's minimise does.
    if (window_) SDL_MinimizeWindow(window_);
}

// Measured in pixels, which can differ from window units on a dense display. The minimum of 1
// keeps callers from seeing an empty surface.
Vector2Int DesktopWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void DesktopWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void DesktopWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void DesktopWindow::FollowScreenSize(int width, int height) {
    if (resizingFromEvent_) return;  // the window told Screen; nothing to follow
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Skipping an equal size avoids a needless resize request to the window system.
    if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void DesktopWindow::WaitAndPump(double maxSeconds) {
    // A wait lasts at most one second, also when the loop passes infinity or NaN; a negative time
    // becomes 0. Rounding up matters for short waits: 0.0004 s is 0.4 ms and becomes 1 ms, where
    // truncation would give 0 and make the loop spin.
    const double ms = std::isfinite(maxSeconds) ? std::clamp(maxSeconds * 1000.0, 0.0, 1000.0) : 1000.0;
    SDL_Event event;
    // Zero means the time ran out without an event, so there is nothing to handle.
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(ms)))) return;
    Handle(event);
    // The wait has just read the display's events: the rest are in the queue, no need to ask it again.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

void DesktopWindow::AttachToMainLoop() {
    if (attached_) return;
    attached_ = true;
    // Copied to a local so the waker captures the number and not this; it may run on another
    // thread and then touches no window state.
    const std::uint32_t wakeType = wakeEventType_;
    MainLoop::SetWaiter([this](double seconds) { WaitAndPump(seconds); });
    // SDL_PushEvent is thread-safe, and a pushed event waits in the queue until the next wait.
    WakeSignal::SetWaker([wakeType] {
        SDL_Event event{};
        event.type = wakeType;
        SDL_PushEvent(&event);
    });
    // The window keeps ownership of the pump, so it must be removed from the runtime before the
    // window is destroyed.
    Runtime::Get().AddSystem(pump_.get());
}

// The attached_ check makes a repeat call harmless, such as the destructor's after an explicit
// detach. Empty functions replace the waiter and waker so that neither refers to this window any
// longer.
void DesktopWindow::DetachFromMainLoop() {
    if (!attached_) return;
    attached_ = false;
    MainLoop::SetWaiter({});
    WakeSignal::SetWaker({});
    Runtime::Get().RemoveSystem(pump_.get());
}

// Reading clears the flag, so several exposures between two calls are reported as one.
bool DesktopWindow::TakeExposed() {
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

void DesktopWindow::Handle(const SDL_Event& event) {
    // Returns before the frame request, so a wake-up alone does not ask for a frame and does not
    // reach the handler or the listeners.
    if (event.type == wakeEventType_) return;  // only there to end the wait
    Runtime& runtime = Runtime::Get();
    // Asked for ahead of the switch, so events it ignores, such as keys and pointer input, also
    // get a frame.
    runtime.RequestFrame();
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs the pause messages: a repeated minimise sends nothing more.
                    if (!minimized_) {
                        minimized_ = true;
                        runtime.SendApplicationPause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Several of these events can follow one minimise, and a window's first show
                    // follows none. The resume goes out just once, and just after a pause, while
                    // the redraw is requested in each case.
                    if (minimized_) {
                        minimized_ = false;
                        runtime.SendApplicationPause(false);
                    }
                    exposed_ = true;
                    Redraw::Request();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The focus state is set before the message goes out, so a receiver that asks
                    // for it sees the new value.
                    Application::SetFocused(true);
                    runtime.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    runtime.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const Vector2Int size = drawableSize();
                    // While the flag is up, FollowScreenSize returns at once, so telling Screen
                    // the new size does not resize the window again.
                    resizingFromEvent_ = true;
                    Screen::SetResolution(size.x, size.y);
                    resizingFromEvent_ = false;
                    exposed_ = true;
                    Redraw::Request();
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed_ = true;
                    Redraw::Request();
                    break;
                default: break;
            }
            break;
        default: break;
    }
    // Runs after the switch, so the handler and then the listeners see the screen size, pause and
    // focus state already updated for this event.
    if (auto& handler = Handler()) handler(event);
    eventReceived.Invoke(event);
}

}  // namespace engine
