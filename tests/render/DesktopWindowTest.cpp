// DesktopWindow on SDL's dummy video driver: window events become application pause/focus/quit and screen
// updates, other events reach the input hook, wakes end the wait without reaching it, and a window-mode
// RenderSystem uses the software renderer by default and shows the window only what a frame changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/WakeSignal.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class AppEvents : public ScriptBehaviour {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class DesktopWindowTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (set by ctest)";
        auto window = DesktopWindow::Create(320, 240);
        ASSERT_TRUE(window.ok()) << window.error();
        window_ = std::move(window.value());
        window_->PumpEvents();  // whatever creating the window queued
    }
    void TearDown() override {
        DesktopWindow::SetEventHandler({});
        window_.reset();
        RenderFixture::TearDown();
    }

    void PushWindowEvent(std::uint8_t which, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        event.window.event = which;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, WindowEventsBecomeApplicationEvents) {
    auto* events = GameObject::Create("Listener")->AddComponent<AppEvents>();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window_->PumpEvents();
    EXPECT_EQ(events->seen, (std::vector<std::string>{"pause", "resume", "blur"}));
    EXPECT_FALSE(Application::IsFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PumpEvents();
    EXPECT_TRUE(Application::IsFocused());

    EXPECT_FALSE(Application::QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window_->PumpEvents();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(DesktopWindowTest, MinimiseReachesTheWindowWhileItExists) {
    // The dummy driver cannot minimise, so this checks the way there: the call reaches the window while it
    // exists and says so; without one it logs and returns false.
    EXPECT_TRUE(Application::MinimizeWindow());
    window_.reset();
    Debug::ScopedCapture log;
    EXPECT_FALSE(Application::MinimizeWindow());
    EXPECT_TRUE(log.Contains("no window to minimise")) << log.Text();
}

TEST_F(DesktopWindowTest, InputReachesTheHookAndWakesDoNot) {
    std::vector<std::uint32_t> types;
    DesktopWindow::SetEventHandler([&](const SDL_Event& e) { types.push_back(e.type); });
    window_->AttachToMainLoop();

    // A wake from another thread ends the wait; only the key press reaches the hook.
    std::thread([] { WakeSignal::Wake(); }).join();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    window_->WaitAndPump(0.5);
    EXPECT_EQ(types, std::vector<std::uint32_t>{SDL_KEYDOWN});
    window_->DetachFromMainLoop();
}

TEST_F(DesktopWindowTest, ResizeUpdatesScreenAndScreenChangesResizeTheWindow) {
    SDL_SetWindowSize(window_->sdlWindow(), 400, 300);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    Redraw::Clear();
    window_->PumpEvents();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_TRUE(Redraw::Pending());

    Screen::SetOrientation(ScreenOrientation::Portrait);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
}

TEST_F(DesktopWindowTest, WindowRenderSystemDrawsWithTheSoftwareRenderer) {
    window_.reset();  // RenderSystem opens its own
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Window, 320, 240).ok());
    ASSERT_NE(RenderSystem::window(), nullptr);
    EXPECT_EQ(RenderSystem::renderer()->driverName(), "software");
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    Camera* camera = MakeCamera(5);
    camera->SetBackgroundColor(Color::Green());
    const auto path = Temp() / "window.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(path).ok());
    auto shot = DecodeFile(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(Near(shot.value()->GetPixel32(10, 10), kGreen));
    RenderSystem::Shutdown();
}

// The window is handed only what changed since it was last shown: the whole of it for the first frame and
// after it was exposed, nothing for a frame like the one before, a moved sprite's old and new places, and
// for a frame drawn but shown only with the next (a screenshot's), both frames' changes.
TEST_F(DesktopWindowTest, TheWindowIsShownOnlyWhatAFrameChanged) {
    window_.reset();  // RenderSystem opens its own
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Window, 320, 240).ok());
    Renderer2D& renderer = *RenderSystem::renderer();
    constexpr std::int64_t kWhole = 320 * 240;
    MakeCamera(5);  // 24 pixels a unit
    auto* go = GameObject::Create("Box");
    auto* box = go->AddComponent<SpriteRenderer>();
    box->SetSprite(Sprite::Create(Solid(16, 16, Color32(200, 80, 40, 255)), Rect(0, 0, 16, 16), {0.5f, 0.5f}, 24));
    RenderSystem::DrawNow();
    EXPECT_EQ(renderer.pixelsPresentedLastFrame(), kWhole);
    RenderSystem::DrawNow();
    EXPECT_EQ(renderer.pixelsPresentedLastFrame(), 0);

    go->transform()->SetPosition({2, 0, 0});
    RenderSystem::DrawNow();
    const std::int64_t moved = renderer.pixelsPresentedLastFrame();
    EXPECT_GE(moved, 2 * 16 * 16);
    EXPECT_LE(moved, 2 * 24 * 24);

    // Drawn for a screenshot (shown after it is read), then moved again: both frames' changes are shown.
    go->transform()->SetPosition({-2, 0, 0});
    ASSERT_TRUE(RenderSystem::SaveScreenshot(Temp() / "shot.png").ok());
    EXPECT_GE(renderer.pixelsPresentedLastFrame(), 2 * 16 * 16);
    go->transform()->SetPosition({-2, 2, 0});
    renderer.Clear(Color::Black());  // a frame drawn and read, not yet shown
    box->Render(renderer, *Camera::main());
    renderer.ReadPixels();
    go->transform()->SetPosition({0, 2, 0});
    RenderSystem::DrawNow();
    EXPECT_GE(renderer.pixelsPresentedLastFrame(), 3 * 20 * 20);  // four places of 20 x 20 or so
    EXPECT_LT(renderer.pixelsPresentedLastFrame(), kWhole);

    renderer.InvalidateFrame();  // as when the window is exposed
    RenderSystem::DrawNow();
    EXPECT_EQ(renderer.pixelsPresentedLastFrame(), kWhole);
    RenderSystem::Shutdown();
}

}  // namespace
}  // namespace rendertest
