// The gesture kit as the renderer wires it: the runtime scale follows the real screen, and the kit's camera
// projects a zone's world corners to screen pixels.
#include <gtest/gtest.h>

#include "platform/input/GestureKit.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class GestureKitScreenTest : public RenderFixture {};

TEST_F(GestureKitScreenTest, TheScaleFollowsTheScreenAndTheCameraProjects) {
    RegisterRenderComponents();
    Screen::SetResolution(1280, 720);
    GestureKit::SetDesignResolution(640, 360);
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(2, 2));
    Screen::SetResolution(640, 720);
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(1, 2));

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    GestureKit::camera = camera;
    ASSERT_EQ(GestureKit::camera.Get(), camera);
    const Vector3 centre = GestureKit::camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 320.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);

    Object::DestroyImmediate(cameraObject);
    EXPECT_EQ(GestureKit::camera.Get(), nullptr) << "a destroyed camera reads absent";
}

}  // namespace
}  // namespace rendertest
