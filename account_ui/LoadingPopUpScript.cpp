#include "account_ui/LoadingPopUpScript.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void LoadingPopUpScript::Update() {
    engine::Image* spinner = signImage.Get();
    if (!spinner) return;
    // Clockwise on screen is a negative turn about the view axis.
    spinner->transform()->Rotate(engine::Vector3(0, 0, -degreesPerSecond * engine::Time::deltaTime()));
}
