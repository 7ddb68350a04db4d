#pragma once
// Input: the raw pointer, touch and key state of the current frame, Unity-style, and the calls that feed it.
// Main thread only. No SDL here: the desktop window (platform/render) and the scripted driver feed events.
//
// Frames. Events fed between frames are queued and published when the next frame first reads Input (or
// at its end, if nobody read), so "went down this frame" is exact: GetKeyDown, GetMouseButtonDown and
// a touch's Began phase are true during exactly one frame, the frame that published the event. Reads
// outside a frame (a test between Step calls) see the last frame's state. Events fed during a frame wait
// for the next one. A press and a release of the same key or pointer fed between the same two frames are
// split: the release and everything after it wait for the next frame, so neither is lost. Feeding asks
// the runtime for a frame.
//
// Pointers. pointerId -1, -2, -3 are the left, right and middle mouse buttons (MousePointerId(button));
// fingers use their finger ids, 0 and up. Mouse motion is fed once with id -1 whatever buttons are held;
// a move of any mouse id moves the mouse. The window must not feed the synthetic mouse events SDL makes
// from touches. The mouse's back button is fed as FeedKeyDown(KeyCode::Back), not as a pointer.
//
// Touches. With simulateTouchWithMouse (on by default) the left mouse button also acts as one touch
// (fingerId 0) in touches()/GetTouch, so touch-reading scene code works on the desktop; while a real
// finger 0 is down the mouse adds no touch. With multiTouchEnabled off, only the first finger is seen:
// fingers that go down while another touch is held are ignored (no touch, no pointer events) until
// they lift.
//
// PointerEventsThisFrame() lists this frame's pointer changes in order for the UI EventSystem. It covers
// the mouse and real fingers only; the simulated mouse touch adds no pointer events, so the EventSystem
// must read pointer events, not touches.
//
// inputString() is the text typed this frame, as fed by FeedText, plus '\b' for each Backspace and '\n'
// for each Return or KeypadEnter that went down (key repeats are not fed as key downs).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"
#include "platform/store/Math.h"

namespace engine {

class Input {
public:
    // ---- reading: the current frame ----

    static Vector2 mousePosition();
    // button 0 left, 1 right, 2 middle, 3 and 4 the side buttons; any other number reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame (y up positive).
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // The touch at index (0 .. touchCount() - 1) in the order the fingers went down. An index out of range
    // logs an error and gives a default Touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or mouse button is held / went down this frame (a finger going down counts too).
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();
    // The device back key went down this frame: Escape, or KeyCode::Back (the mouse's back button).
    static bool backKeyDown();

    // "Horizontal" (LeftArrow/A negative, RightArrow/D positive) and "Vertical" (DownArrow/S, UpArrow/W).
    // GetAxisRaw is -1, 0 or 1; GetAxis moves towards it at 3 units a second of unscaled time and snaps
    // to 0 on a reversal. An unknown axis name logs an error and reads 0.
    static float GetAxisRaw(std::string_view axisName);
    static float GetAxis(std::string_view axisName);

    static const std::vector<PointerEvent>& PointerEventsThisFrame();

    // ---- feeding: queued for the next frame ----

    static constexpr int kMousePointerId = -1;
    static constexpr int MousePointerId(int button) { return -1 - button; }

    static void FeedPointerDown(int pointerId, Vector2 position);
    static void FeedPointerMove(int pointerId, Vector2 position);
    static void FeedPointerUp(int pointerId, Vector2 position);
    // The system took the pointer away: an Up marked canceled, a touch Canceled.
    static void FeedPointerCancel(int pointerId);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    static void FeedText(std::string utf8);
    static void FeedScroll(Vector2 delta);

    // Events fed and not yet published.
    static bool HasQueuedEvents();
    // Drops queued events and all state, and restores the defaults (multi-touch on, mouse as touch on).
    static void ResetForTests();

private:
    friend class InputSystem;
    // Publishes the queue for the running frame, once per frame; does nothing outside a frame.
    static void EnsureFrame();
};

inline const engine::ResetRegistration registerInputReset{engine::ResetStage::Engine, "Input", &Input::ResetForTests};

}  // namespace engine
