/*
 * Each query picks its source by device type, desktop before handheld, and falls back to a neutral
 * answer for other types. Nothing is kept between calls.
 */
#include "framework/MPInput.h"

#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"

using namespace engine;

bool MPInput::IsTouchDevice() { return SystemInfo::deviceType() == DeviceType::Handheld; }

bool MPInput::IsDesktop() { return SystemInfo::deviceType() == DeviceType::Desktop; }

// Stays true while the pointer is held; GetTouchBegan and GetTouchEnded report only the change. On
// a handheld a touch in its Ended phase still counts here.
bool MPInput::GetTouched() {
    if (IsDesktop()) return Input::GetMouseButton(0);
    if (IsTouchDevice()) return Input::touchCount() > 0;
    return false;
}

// A touch exactly in the corner also reads (0, 0), so test GetTouched to tell the cases apart.
Vector2 MPInput::GetTouchLocation() {
    if (IsDesktop()) return Input::GetMouseButton(0) ? Input::mousePosition() : Vector2::Zero();
    if (IsTouchDevice()) return Input::touchCount() > 0 ? Input::GetTouch(0).position : Vector2::Zero();
    return Vector2::Zero();
}

bool MPInput::GetTouchBegan() {
    if (IsDesktop()) return Input::GetMouseButtonDown(0);
    // The count is tested first so touch 0 is read only when it exists.
    if (IsTouchDevice()) return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    return false;
}

bool MPInput::GetTouchEnded() {
    if (IsDesktop()) return Input::GetMouseButtonUp(0);
    if (IsTouchDevice()) return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
    return false;
}

bool MPInput::GetTouchBack() {
    if (IsTouchDevice())
        return Application::Platform() == RuntimePlatform::Android && Input::GetKeyDown(KeyCode::Escape);
    return Input::GetKeyDown(KeyCode::Escape);
}

float MPInput::GetKeyboardInput() { return IsDesktop() ? Input::GetAxis("Horizontal") : 0.0f; }
