/*
 * Feeds hand-built SDL events through SdlInputBridge::Translate, steps the runtime one frame and
 * checks what Input reports for that frame. Events have to be translated before the step, and the
 * queries after it see that frame's presses. Clock, input and screen state are global, so the
 * fixture resets them around each test and fixes the screen at 800 by 600, which the flipped y
 * values depend on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlInputBridge.h"

namespace engine {
namespace {

class SdlInputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        Screen::SetResolution(800, 600);
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The clock is a member of the fixture and dies with it, so the global pointer is cleared
        // first.
        SetActiveClock(nullptr);
    }
    VirtualClock clock;
};

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // Any id other than SDL_TOUCH_MOUSEID marks a real mouse; the echo test overwrites this field.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(SdlInputBridgeTest, MouseIsFlippedToBottomLeftOrigin) {
    SdlInputBridge::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Runtime::Get().StepFrames(1);
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);
    const PointerEvent& down = Input::PointerEventsThisFrame()[0];
    EXPECT_EQ(down.kind, PointerEventKind::Down);
    EXPECT_FLOAT_EQ(down.position.x, 100.0f);
    // SDL counts y from the top: 600 - 50 = 550.
    EXPECT_FLOAT_EQ(down.position.y, 550.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlInputBridgeTest, BackButtonsAndKeys) {
    SdlInputBridge::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0));
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(Input::backKeyDown());
    // X1 is released first, so the next back press has to come from Escape.
    SdlInputBridge::Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 0, 0));
    SdlInputBridge::Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    SdlInputBridge::Translate(Key(SDL_KEYDOWN, SDLK_UP));
    SdlInputBridge::Translate(Key(SDL_KEYDOWN, SDLK_a, true));  // a repeat is not a new press
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(SdlInputBridgeTest, TouchMouseEchoesAreDropped) {
    // SDL can send a made-up mouse event alongside a touch. If this one got through, the frame
    // would hold two pointer events instead of one.
    SDL_Event echo = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    echo.button.which = SDL_TOUCH_MOUSEID;
    SdlInputBridge::Translate(echo);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // A large, arbitrary finger id must still become pointer 0.
    finger.tfinger.fingerId = 987654;
    finger.tfinger.x = 0.5f;
    // Finger coordinates are fractions of the window from the top: 0.25 * 600 = 150, flipped to
    // 450.
    finger.tfinger.y = 0.25f;
    SdlInputBridge::Translate(finger);
    Runtime::Get().StepFrames(1);
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);
    EXPECT_EQ(Input::PointerEventsThisFrame()[0].pointerId, 0);
    EXPECT_FLOAT_EQ(Input::PointerEventsThisFrame()[0].position.y, 450.0f);
    SdlInputBridge::Uninstall();
}

}  // namespace
}  // namespace engine
