#pragma once
// MPInput: mouse and touch folded into one pointer for page components and games. All static, no state;
// main thread only; reads Input's state of the current frame and asks SystemInfo::deviceType() at every
// call (tests switch to a handheld with SystemInfo::OverrideDeviceType).
//
// - Desktop: the pointer is mouse button 0. Handheld: the first touch (touch 0) only, whatever else is
//   down. Any other device: no pointer (false and (0, 0)).
// - Positions are screen pixels from the bottom-left; (0, 0) when there is no pointer.
// - A touch the system cancelled does not count as ended.
// - GetTouchBack: the Escape key went down this frame; on a handheld only on Android (whose back key
//   arrives as Escape).
#include "platform/store/Math.h"

class MPInput {
public:
    static bool GetTouched();
    static engine::Vector2 GetTouchLocation();
    static bool GetTouchBegan();
    static bool GetTouchEnded();
    static bool GetTouchBack();
    // The "Horizontal" axis on a desktop (-1 to 1), else 0.
    static float GetKeyboardInput();

private:
    static bool IsTouchDevice();
    static bool IsDesktop();
};
