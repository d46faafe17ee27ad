// The tilt sensor: readings 100 times a second, set by tests and scripts or by the arrow keys.
#include <gtest/gtest.h>

#include "engine/headless/script.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

namespace {

// The harness is built over the fixture's resources, and each accelerometer event is appended to
// `readings`, so a test moves time with `h.advance` and then looks at what arrived.
class SensorsTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Sensors& sensors() { return h.app().sensors(); }
  std::vector<AccelEvent> readings;
  // Keep this below `h` and `readings`: members are initialised in declaration order, and this one
  // calls into `h` and its callback fills `readings`.
  Subscription sub = h.app().sensors().onAccelerometer([this](const AccelEvent& e) { readings.push_back(e); });
};

}  // namespace

TEST_F(SensorsTest, HundredReadingsASecondCarryTheTilt) {
  EXPECT_TRUE(sensors().hasAccelerometer());
  EXPECT_FALSE(sensors().hasGyroscope());
  h.advance(1000);
  ASSERT_EQ(readings.size(), 100u) << "frames of 33 ms still give one reading every 10 ms";
  EXPECT_EQ(readings[0].xGravity, 0);
  EXPECT_EQ(readings[0].zGravity, -1) << "flat, face up";
  EXPECT_DOUBLE_EQ(readings[0].deltaTime, 0.01);

  // Emptied so that index 0 is the first reading after the new tilt; 50 ms then gives 5.
  readings.clear();
  sensors().setTilt(0.3, -0.4);
  h.advance(50);
  ASSERT_EQ(readings.size(), 5u);
  EXPECT_DOUBLE_EQ(readings[0].xGravity, 0.3);
  EXPECT_DOUBLE_EQ(readings[0].yGravity, -0.4);
  // 1 - 0.3² - 0.4² = 0.75 is left for z, negative as the device still faces up.
  EXPECT_NEAR(readings[0].zGravity, -std::sqrt(0.75), 1e-12) << "the pull stays 1 g";
  // The reading before had x at 0, so the change is 0.3 - 0; the next repeats 0.3 and gives 0.
  EXPECT_DOUBLE_EQ(readings[0].xInstant, 0.3) << "the change since the last reading";
  EXPECT_EQ(readings[1].xInstant, 0);

  // A device without the sensor gives no readings.
  sensors().setPresent(false, false);
  readings.clear();
  h.advance(100);
  EXPECT_FALSE(sensors().hasAccelerometer());
  EXPECT_TRUE(readings.empty());
}

TEST_F(SensorsTest, ArrowKeysTiltTowardsTheScreenSideGraduallyAndStayFree) {
  int othersSaw = 0;
  Subscription other = h.app().input().onKey([&](const KeyEvent& e) {
    // Counts press and release alike, so one tap of right adds 2 and the down key adds nothing.
    othersSaw += e.key == "right";
    return false;
  });
  h.app().key("right", true);
  h.advance(100);
  double y100 = readings.back().yGravity;
  EXPECT_LT(y100, -0.1);
  EXPECT_GT(y100, -Sensors::kKeyTilt) << "it leans over, not jumps";
  h.advance(400);
  EXPECT_DOUBLE_EQ(readings.back().yGravity, -Sensors::kKeyTilt) << "right of the screen pulls to -y";
  EXPECT_EQ(readings.back().xGravity, 0);
  h.app().key("down", true);
  // Right is still held here, so both axes lean at once.
  h.advance(500);
  EXPECT_DOUBLE_EQ(readings.back().xGravity, -Sensors::kKeyTilt) << "bottom of the screen pulls to -x";
  h.app().key("right", false);
  h.app().key("down", false);
  h.advance(500);
  EXPECT_EQ(readings.back().xGravity, 0);
  EXPECT_EQ(readings.back().yGravity, 0);
  EXPECT_EQ(othersSaw, 2) << "the sensor does not take the keys from the scenes";
}

TEST_F(SensorsTest, ScriptTiltAndMouseTilt) {
  // The script's wait produces the readings; without them `back()` would be called on an empty
  // vector.
  auto r = runScript(h.app(), "tilt 0.25 -0.5\nwait 100\n", "/tmp");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_DOUBLE_EQ(readings.back().xGravity, 0.25);
  EXPECT_DOUBLE_EQ(readings.back().yGravity, -0.5);
  EXPECT_FALSE(runScript(h.app(), "tilt 1\n", "/tmp").ok);

  // The pointer right of the window's centre, right button held: the device leans right.
  sensors().mouseTilt(1, 0);
  // The mouse replaces the script's tilt: x goes from 0.25 to 0.
  h.advance(1000);
  EXPECT_DOUBLE_EQ(readings.back().yGravity, -Sensors::kMouseTilt);
  EXPECT_EQ(readings.back().xGravity, 0);
  sensors().mouseRelease();
  // Release levels the device and does not bring back the script's -0.5.
  h.advance(1000);
  EXPECT_EQ(readings.back().yGravity, 0);
}
