// Camera: world <-> viewport <-> screen conversions for orthographic views, viewports and rotation, and
// which camera is main.
#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class CameraTest : public RenderFixture {};

bool Close(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    struct Case {
        float size;
        Vector3 cameraPosition;
        Vector3 world;
        Vector3 screen;  // on a 1280x720 screen
    };
    const Case cases[] = {
        {5.0f, {0, 0, -10}, {0, 0, 0}, {640, 360, 10}},
        {5.0f, {0, 0, -10}, {-5.0f * 16 / 9, -5, 0}, {0, 0, 10}},
        {5.0f, {0, 0, -10}, {5.0f * 16 / 9, 5, 2}, {1280, 720, 12}},
        {2.5f, {0, 0, -10}, {1, 1, 0}, {640 + 144, 360 + 144, 10}},  // 720 / 5 = 144 px per unit
        {2.5f, {3, -1, -4}, {3, -1, 0}, {640, 360, 4}},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.size);
        camera->transform()->SetPosition(c.cameraPosition);
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_TRUE(Close(screen, c.screen)) << "size " << c.size << ": got " << fmt::format("{}", screen);
        EXPECT_TRUE(Close(camera->ScreenToWorldPoint(screen), c.world));
        const Vector3 viewport = camera->WorldToViewportPoint(c.world);
        EXPECT_TRUE(Close(camera->ViewportToWorldPoint(viewport), c.world));
        EXPECT_TRUE(Close(camera->ScreenToViewportPoint(screen), viewport));
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, ViewportRectAndRotationAreHonoured) {
    Screen::SetResolution(800, 600);
    Camera* camera = MakeCamera(3.0f);
    camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->pixelRect(), Rect(400, 0, 400, 600));
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
    EXPECT_TRUE(Close(camera->WorldToScreenPoint({0, 0, 0}), {600, 300, 10}));
    EXPECT_TRUE(Close(camera->WorldToScreenPoint({0, 3, 0}), {600, 600, 10}));

    // Turning the camera a quarter counter-clockwise turns the picture clockwise: world +x points down.
    camera->SetRect(Rect(0, 0, 1, 1));
    camera->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    const Vector3 screen = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(Close(screen, {400, 200, 10})) << fmt::format("{}", screen);
    EXPECT_TRUE(Close(camera->ScreenToWorldPoint(screen), {1, 0, 0}));
}

// The lone camera of a screen is found without walking the scene; it must still stop being main() as it is
// disabled, deactivated, destroyed, or joined by a tagged one, and come back when it returns.
TEST_F(CameraTest, ALoneCameraIsMainOnlyWhileEnabledOnAnActiveObject) {
    Camera* lone = GameObject::Create("Lone")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), lone);
    lone->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    lone->SetEnabled(true);
    EXPECT_EQ(Camera::main(), lone);
    lone->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    lone->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), lone);
    Camera* tagged = MakeCamera(5);
    EXPECT_EQ(Camera::main(), tagged);
    Object::DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), lone);
    Object::Destroy(lone->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);  // destroyed at the end of the frame, gone at once
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera(5);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);

    tagged->gameObject()->SetActive(true);
    plain->SetDepth(3);
    tagged->SetDepth(-2);
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], tagged);
    EXPECT_EQ(all[1], plain);
}

}  // namespace
}  // namespace rendertest
