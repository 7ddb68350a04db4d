// Tilting the device against what the app asked of the screen: only AutoRotation turns the screen, and
// only to the orientations it allows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/input/DeviceTilt.h"
#include "platform/render/Screen.h"
#include "platform/services/ScreenAutoRotation.h"

namespace engine {
namespace {

// Records what the screen and the tilt report, each in its own list, so a test can tell a real
// turn from a tilt that was merely noticed. The tests count on the reset leaving a fixed
// LandscapeLeft screen of 1280 by 720.
class ScreenAutoRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenAutoRotation::Install();
        engine::ResetRegistry::RunAll();
        // Subscribing after the reset keeps anything the reset raises out of the lists.
        sizeToken_ = Screen::resolutionChanged.Add([this](int w, int h) { sizes_.push_back({w, h}); });
        orientationToken_ = Screen::orientationChanged.Add([this](ScreenOrientation o) { orientations_.push_back(o); });
        tiltToken_ = DeviceTilt::deviceOrientationChanged.Add([this](DeviceOrientation o) { tilts_.push_back(o); });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        Screen::resolutionChanged.Remove(sizeToken_);
        Screen::orientationChanged.Remove(orientationToken_);
        DeviceTilt::deviceOrientationChanged.Remove(tiltToken_);
        engine::ResetRegistry::RunAll();
    }

    static void AutoRotate() {
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
        Screen::SetAutorotateToPortrait(true);
    }

    struct Size {
        int width, height;
        bool operator==(const Size&) const = default;
    };
    std::vector<Size> sizes_;
    std::vector<ScreenOrientation> orientations_;
    std::vector<DeviceOrientation> tilts_;
    Event<int, int>::Token sizeToken_ = 0;
    Event<ScreenOrientation>::Token orientationToken_ = 0;
    Event<DeviceOrientation>::Token tiltToken_ = 0;
};

TEST_F(ScreenAutoRotationTest, AFixedOrientationIgnoresTheTilt) {
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(DeviceTilt::deviceOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(tilts_, std::vector{DeviceOrientation::Portrait});
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ScreenAutoRotation::Current(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(sizes_.empty());
    EXPECT_TRUE(orientations_.empty());
}

TEST_F(ScreenAutoRotationTest, AutoRotationTurnsTheScreenToAllowedTilts) {
    AutoRotate();
    // Drops the change raised by choosing AutoRotation itself, so the last check of this test sees
    // only what the tilts cause.
    orientations_.clear();
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    // A quarter turn swaps the sides: 1280 by 720 becomes 720 by 1280.
    EXPECT_EQ(sizes_, (std::vector<Size>{{720, 1280}}));
    EXPECT_EQ(ScreenAutoRotation::Current(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);

    // Lying flat keeps the last turn.
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(sizes_.size(), 1u);

    // This test never allows LandscapeRight itself, so it relies on that direction being allowed
    // after a reset.
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(sizes_, (std::vector<Size>{{720, 1280}, {1280, 720}}));
    EXPECT_EQ(ScreenAutoRotation::Current(), ScreenOrientation::LandscapeRight);
    EXPECT_TRUE(orientations_.empty()) << "the app's own setting does not change";
}

TEST_F(ScreenAutoRotationTest, DisallowedTiltsLeaveTheScreen) {
    AutoRotate();
    // Takes back what AutoRotate() just allowed. PortraitUpsideDown was never allowed here, so the
    // second tilt relies on its state after the reset.
    Screen::SetAutorotateToPortrait(false);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_TRUE(sizes_.empty());
    EXPECT_EQ(ScreenAutoRotation::Current(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenAutoRotationTest, SwitchingToAutoRotationFollowsTheCurrentTilt) {
    // Portrait is allowed and the device already tilted while the orientation is still fixed, so
    // nothing turns yet. The later SetOrientation call alone has to apply the tilt already held,
    // with no new tilt event.
    Screen::SetAutorotateToPortrait(true);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    ASSERT_TRUE(sizes_.empty());
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(sizes_, (std::vector<Size>{{720, 1280}}));
    // Back to a fixed landscape: the screen turns back and the tilt no longer matters.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    // Two entries only: the turn to portrait and the turn back. The upside-down tilt adds no
    // third.
    EXPECT_EQ(sizes_, (std::vector<Size>{{720, 1280}, {1280, 720}}));
}

}  // namespace
}  // namespace engine
