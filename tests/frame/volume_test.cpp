/*
 * Checks that the volume moves in whole hundredths, stays between 0.1 and 1.0 and comes back
 * exactly after equal steps up and down.
 */
#include <gtest/gtest.h>

#include "core/volume.h"

TEST(Volume, StepsInHundredthsWithinTheRangeWithoutDrift) {
  core::Volume v(0.5);
  // 37 steps from 0.5 reach 0.87, short of the top, so clamping cannot hide a drift.
  for (int i = 0; i < 37; ++i) v.step(+1);
  for (int i = 0; i < 37; ++i) v.step(-1);
  EXPECT_EQ(v.value(), 0.5) << "exactly, not nearly";
  for (int i = 0; i < 500; ++i) v.step(+1);
  EXPECT_EQ(v.value(), 1.0);
  for (int i = 0; i < 500; ++i) v.step(-1);
  EXPECT_EQ(v.value(), 0.1);
  EXPECT_EQ(core::Volume(0.0).value(), 0.1);   // a saved value out of range is brought in
  EXPECT_EQ(core::Volume(0.734).hundredths(), 73);
}
