// Audio channels on the recording backend.
#include <gtest/gtest.h>

#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

// Plays sounds through a harness whose audio backend records what it is asked to do, then checks
// channel state, completion counts and the recorded log. The tests move the virtual clock with
// advance to bring a sound or a fade to its end. The resources are declared before the harness
// because members are built in that order and the harness needs their path.
class AudioTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Audio& audio() { return h.app().audio(); }
};

TEST_F(AudioTest, FreeChannelSkipsReservedAndBusyOnes) {
  auto s = audio().loadSound("sounds/click.wav");
  ASSERT_TRUE(s);
  audio().reserveChannels(3);
  EXPECT_EQ(audio().findFreeChannel(), 4);
  EXPECT_EQ(audio().play(s), 4);
  EXPECT_EQ(audio().findFreeChannel(), 5);
  EXPECT_EQ(audio().play(s, {.channel = 2}), 2) << "a named channel is used even when reserved";
  // Channel 1 has had no sound so far, so it is the first free one once nothing is reserved.
  audio().reserveChannels(0);
  EXPECT_EQ(audio().findFreeChannel(), 1);
  // Endless loops keep all the channels busy; 0 then stands for no channel, both from the search
  // and from play.
  for (int c = 1; c <= kChannels; ++c) audio().play(s, {.channel = c, .loops = -1});
  EXPECT_EQ(audio().findFreeChannel(), 0);
  EXPECT_EQ(audio().play(s), 0);
}

TEST_F(AudioTest, CompletionComesOnTheClockAndWaitsWhilePaused) {
  auto s = audio().loadSound("sounds/click.wav");  // 500 ms on the recording backend
  int done = 0;
  // One loop means one repeat, so the sound lasts 2 x 500 = 1000 ms. The first 600 ms leave 400,
  // which the pause must keep; the 500 after resume cover them.
  audio().play(s, {.channel = 5, .loops = 1, .onComplete = [&] { ++done; }});
  h.advance(600);
  EXPECT_EQ(done, 0);
  audio().pause();
  EXPECT_TRUE(audio().isChannelPaused(5));
  h.advance(5000);
  EXPECT_EQ(done, 0);
  audio().resume();
  h.advance(500);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(audio().isChannelActive(5));
}

TEST_F(AudioTest, VolumesClampAndTheLogRecordsPlays) {
  audio().setVolume(1.7);
  EXPECT_EQ(audio().volume(), 1);
  audio().setVolume(-1, 3);
  EXPECT_EQ(audio().volume(3), 0);
  auto s = audio().loadSound("sounds/click.wav");
  audio().setVolume(0.4, 7);
  audio().play(s, {.channel = 7, .loops = -1});
  audio().fadeOut(7, 1000);
  h.advance(1100);
  EXPECT_FALSE(audio().isChannelActive(7)) << "a fade ends the sound";
  EXPECT_EQ(h.countAudio("play", "sounds/click.wav"), 1u);
  auto& log = h.audioLog();
  auto play = std::find_if(log.begin(), log.end(), [](auto& e) { return e.op == "play"; });
  ASSERT_NE(play, log.end());
  EXPECT_EQ(play->channel, 7);
  EXPECT_EQ(play->loops, -1);
  EXPECT_DOUBLE_EQ(play->volume, 0.4);
}

TEST_F(AudioTest, MissingSoundFailsLoudly) {
  EXPECT_THROW(audio().loadSound("sounds/none.ogg"), MissingResource);
}

TEST_F(AudioTest, StoppingCallsNoCompletionSoAChainedSoundNeverSurvivesStopAll) {
  auto a = audio().loadSound("sounds/click.wav");
  int chained = 0;
  // If stop ran this callback, the chained sound would start again and outlive the stop.
  audio().play(a, {.channel = 1, .onComplete = [&] { ++chained; audio().play(a); }});
  audio().play(a, {.channel = 2, .loops = -1, .onComplete = [&] { ++chained; }});
  audio().fadeOut(2, 100);
  audio().stop();
  h.advance(2000);
  EXPECT_EQ(chained, 0);
  for (int c = 1; c <= kChannels; ++c) EXPECT_FALSE(audio().isChannelActive(c)) << c;
}
