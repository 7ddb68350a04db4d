// The simulated device tilt: its value, its change event, and the words the scripted driver uses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/DeviceTilt.h"

namespace engine {
namespace {

class DeviceTiltTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the reset and cleared after it in TearDown, so the reset hooks
        // run with a clock in place at both ends.
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        token_ = DeviceTilt::deviceOrientationChanged.Add([this](DeviceOrientation o) { seen_.push_back(o); });
    }
    void TearDown() override {
        // The event is static and the handler holds this fixture's address. Left registered, it
        // would write into a destroyed fixture at the next change.
        DeviceTilt::deviceOrientationChanged.Remove(token_);
        engine::ResetRegistry::RunAll();
        // The clock is a member and dies with the fixture, so the engine must not keep pointing at
        // it.
        SetActiveClock(nullptr);
    }

    VirtualClock clock_;
    std::vector<DeviceOrientation> seen_;
    Event<DeviceOrientation>::Token token_ = 0;
};

TEST_F(DeviceTiltTest, ChangesRaiseTheEventOnceEach) {
    EXPECT_EQ(DeviceTilt::deviceOrientation(), DeviceOrientation::Unknown);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    // Setting the value it already has must raise nothing: three calls, two events.
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::Portrait);
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(DeviceTilt::deviceOrientation(), DeviceOrientation::FaceUp);
    EXPECT_EQ(seen_, (std::vector{DeviceOrientation::Portrait, DeviceOrientation::FaceUp}));
}

TEST_F(DeviceTiltTest, AChangeAsksForAFrame) {
    // Uses up any frame already wanted, so that the request seen at the end can only come from the
    // change.
    Runtime::Get().StepFrames(1);
    ASSERT_FALSE(Runtime::Get().NeedsFrameNow());
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
}

TEST_F(DeviceTiltTest, ResetRestoresUnknownSilently) {
    DeviceTilt::SetDeviceOrientation(DeviceOrientation::FaceDown);
    // Forgets the FaceDown event, leaving the list to show only what the reset raises.
    seen_.clear();
    DeviceTilt::ResetForTests();
    EXPECT_EQ(DeviceTilt::deviceOrientation(), DeviceOrientation::Unknown);
    EXPECT_TRUE(seen_.empty());
}

TEST(DeviceTiltNames, EveryOrientationRoundTripsAndOthersAreRefused) {
    // Unknown has a word of its own and parses back to a value, so it is not the same as a refused
    // word.
    for (DeviceOrientation o :
         {DeviceOrientation::Unknown, DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown,
          DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight, DeviceOrientation::FaceUp,
          DeviceOrientation::FaceDown})
        EXPECT_EQ(DeviceTilt::Parse(DeviceTilt::Name(o)), o) << DeviceTilt::Name(o);
    // The round trip would pass with any set of distinct words, so this fixes one actual spelling.
    EXPECT_EQ(DeviceTilt::Parse("landscape-left"), DeviceOrientation::LandscapeLeft);
    // Matching is exact: capitals, a partial word, an underscore for the hyphen and a trailing
    // blank are each refused.
    for (const char* bad : {"", "Portrait", "landscape", "face_up", "portrait "})
        EXPECT_FALSE(DeviceTilt::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
