// The SDL_mixer backend (the window's audio, here on SDL's dummy device): sounds decode on worker
// threads, a sound played before it is decoded starts once it is, and a stop, a fade or a pause
// given meanwhile holds.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app.h"
#include "support/harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

class MixerTest : public ::testing::Test {
 protected:
  TempDir docs;
  std::unique_ptr<App> app;
  void SetUp() override {
    AppOptions o;
    o.headless = true;
    o.realAudio = true;
    o.resourceDir = PALVIRON_RES_DIR;
    o.documentsDir = docs.path();
    app = std::make_unique<App>(o);
  }
  Audio& audio() { return app->audio(); }
  // Runs frames on the real clock until `done` holds (false after five seconds).
  template <class F>
  bool pumpUntil(F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Whether SDL_mixer itself plays game channel c.
  static bool mixing(int c) { return Mix_Playing(c - 1) != 0; }
};

}  // namespace

TEST_F(MixerTest, SoundsPlayedAtOnceStartWhenDecodedAndCompleteOnce) {
  auto music = audio().loadStream("sounds/ambience.ogg");
  auto click = audio().loadSound("sounds/click.ogg");
  auto again = audio().loadSound("sounds/click.ogg");  // the same file twice: one decoding serves
  ASSERT_TRUE(music && click && again);
  EXPECT_EQ(audio().play(music, {.channel = 1, .loops = -1}), 1);
  int done = 0;
  EXPECT_EQ(audio().play(click, {.channel = 4, .onComplete = [&] { ++done; }}), 4);
  EXPECT_TRUE(audio().isChannelActive(4));
  ASSERT_TRUE(pumpUntil([&] { return done > 0; })) << "the click never finished";
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(audio().isChannelActive(4));
  ASSERT_TRUE(pumpUntil([&] { return mixing(1); })) << "the music never started";
  EXPECT_TRUE(audio().isChannelActive(1));
  // The second copy plays at once: it was decoded with the first.
  EXPECT_EQ(audio().play(again, {.channel = 5}), 5);
  EXPECT_TRUE(mixing(5));
  audio().dispose(music);
  EXPECT_FALSE(mixing(1));
}

TEST_F(MixerTest, StopFadeAndPauseGivenBeforeTheDecodingHold) {
  // Each case plays a long sound that cannot be decoded yet and acts on it at once; well after
  // its decoding (a second and a half: it takes a tenth of one), the act still holds.
  struct Case {
    const char* what;
    std::function<void(Audio&, int)> act;
    bool activeAfter;
  };
  const Case cases[] = {
      {"stopped", [](Audio& a, int c) { a.stop(c); }, false},
      {"faded out", [](Audio& a, int c) { a.fadeOut(c, 500); }, false},
      {"paused", [](Audio& a, int c) { a.pause(c); }, true},
  };
  const char* songs[] = {"sounds/island.ogg", "sounds/western.ogg", "sounds/oriental.ogg"};
  int c = 2;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto song = audio().loadStream(songs[c - 2]);
    ASSERT_TRUE(song);
    audio().play(song, {.channel = c, .loops = -1});
    k.act(audio(), c);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(audio().isChannelActive(c), k.activeAfter);
    EXPECT_FALSE(mixing(c) && !Mix_Paused(c - 1)) << "nothing sounds";
    if (k.activeAfter) {
      audio().resume(c);
      EXPECT_TRUE(pumpUntil([&] { return mixing(c) && !Mix_Paused(c - 1); })) << "resumed, it starts";
      audio().stop(c);
    }
    ++c;
  }
}
