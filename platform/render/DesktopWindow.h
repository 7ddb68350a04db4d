#pragma once
// DesktopWindow: the app's SDL window and its event pump.
//
// - One window per process, resizable, landscape 1280 x 720 by default, titled "Zorla Stories".
//   RenderSystem::Initialize(RenderMode::Window, ...) makes it; code rarely needs to.
// - Events are pumped while the main loop sleeps (it sleeps in SDL_WaitEventTimeout once AttachToMainLoop
//   ran; WakeSignal::Wake then pushes an SDL user event to end the wait) and at the end of every frame.
// - What it handles itself: minimise/restore -> Runtime::SendApplicationPause(true/false); focus lost/gained
//   -> Application::SetFocused + Runtime::SendApplicationFocus; resize -> Screen::SetResolution + redraw;
//   expose -> redraw; quit -> Application::Quit(); Application::MinimizeWindow() -> minimise. Screen size changes made by code (SetOrientation) resize
//   the window.
// - Every event (handled or not, wake events excepted) then goes to the handler set with SetEventHandler
//   — the input library's raw-input state plugs in there — and to eventReceived. Either may be set before
//   the window exists.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DesktopWindowPump;

class DesktopWindow {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    static Result<std::unique_ptr<DesktopWindow>> Create(int width = 1280, int height = 720,
                                                         std::string title = "Zorla Stories");
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The one primary handler (input); an empty function removes it.
    static void SetEventHandler(EventHandler handler);
    static inline Event<const SDL_Event&> eventReceived;

    SDL_Window* sdlWindow() const { return window_; }
    // Drawable size in pixels.
    Vector2Int drawableSize() const;
    void SetTitle(const std::string& title);
    void SetSize(int width, int height);
    bool minimized() const { return minimized_; }
    // Minimises the window; Application::MinimizeWindow() reaches this while the window exists.
    void Minimize();

    // Handles every queued event.
    void PumpEvents();
    // Waits up to maxSeconds for an event (or a wake), then pumps.
    void WaitAndPump(double maxSeconds);
    // Installs the waiter and waker (MainLoop::SetWaiter, WakeSignal::SetWaker) and the end-of-frame pump;
    // Detach restores the defaults. The destructor detaches.
    void AttachToMainLoop();
    void DetachFromMainLoop();

    // True once after the window was exposed or resized.
    bool TakeExposed();

private:
    DesktopWindow() = default;
    void Handle(const SDL_Event& event);
    void FollowScreenSize(int width, int height);

    SDL_Window* window_ = nullptr;
    std::uint32_t wakeEventType_ = 0;
    std::uint64_t screenToken_ = 0;
    std::uint64_t minimizeToken_ = 0;
    bool attached_ = false;
    bool minimized_ = false;
    bool exposed_ = true;
    bool resizingFromEvent_ = false;
    std::unique_ptr<DesktopWindowPump> pump_;
};

}  // namespace engine
