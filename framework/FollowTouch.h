#pragma once
// FollowTouch: while the primary pointer is pressed, moves its object to the pointer in the world of
// renderingCamera, at local z -0.58 (just in front of the scene's art). Without a camera it stays put.
// The primary pointer is the first finger on the screen (not in the frame it lifted), else the left mouse
// button, so it follows a finger on a touch screen and the mouse on a desktop alike.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class FollowTouch : public engine::ScriptBehaviour {
public:
    static constexpr float kLocalZ = -0.58f;

    engine::Ref<engine::Camera> renderingCamera;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};
