// The SDL_mixer backend (the window's audio, here on SDL's dummy device): sounds decode on worker
// threads, a sound played before it is decoded starts once it is, and a stop, a fade or a pause
// given meanwhile holds; long sounds are streamed from their files, sample for sample.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <mutex>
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
  // Each case plays a sound decoded whole (a few seconds long, under the length that streams),
  // which is still being decoded when it is played, and acts on it at once; well after its
  // decoding (a second and a half: it takes a few ms), the act still holds.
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
  const char* songs[] = {"sounds/completed.ogg", "sounds/complete.ogg", "sounds/applause.ogg"};
  int c = 2;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto song = audio().loadSound(songs[c - 2]);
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

namespace {

// What the mixer sends to the device, caught after mixing.
struct Capture {
  std::mutex m;
  std::vector<Sint16> out;
  static void post(void* udata, Uint8* stream, int len) {
    auto* c = static_cast<Capture*>(udata);
    std::lock_guard lock(c->m);
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    c->out.insert(c->out.end(), s, s + len / 2);
  }
};

// A sound file decoded whole into the mixer's stereo 16-bit samples.
std::vector<Sint16> decodedStereo(const std::string& file) {
  std::vector<Sint16> pcm;
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return pcm;
  const int from = ov_info(&vf, -1)->channels;
  char buf[4096];
  int section = 0;
  for (long n; (n = ov_read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section)) != 0;) {
    if (n < 0) continue;
    const auto* in = reinterpret_cast<const Sint16*>(buf);
    for (long i = 0; i < n / 2; ++i) {
      pcm.push_back(in[i]);
      if (from == 1) pcm.push_back(in[i]);
    }
  }
  ov_clear(&vf);
  return pcm;
}

// The samples from the first one that is not silent.
std::vector<Sint16> fromFirstSound(const std::vector<Sint16>& v) {
  auto it = std::find_if(v.begin(), v.end(), [](Sint16 s) { return s != 0; });
  return {it, v.end()};
}

}  // namespace

TEST_F(MixerTest, StreamedSoundsPlayTheSamplesOfTheirFileWithTheirLoops) {
  // Mono sounds streamed, with and without loops, and one decoded whole beside them: what
  // reaches the device is the file's samples, once more for each loop, then silence; the
  // channel completes once.
  struct Case {
    const char* file;
    bool stream;
    int loops;
  };
  const Case cases[] = {{"sounds/click.ogg", true, 2}, {"sounds/chink.ogg", false, 1}, {"sounds/palviron.ogg", true, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    Capture cap;
    Mix_SetPostMix(Capture::post, &cap);
    auto s = k.stream ? audio().loadStream(k.file) : audio().loadSound(k.file);
    ASSERT_TRUE(s);
    int done = 0;
    ASSERT_EQ(audio().play(s, {.channel = 3, .loops = k.loops, .onComplete = [&] { ++done; }}), 3);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; })) << "never completed";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(done, 1);
    std::vector<Sint16> want;
    const auto once = decodedStereo(app->resourcePath(k.file, "sound"));
    ASSERT_FALSE(once.empty());
    for (int i = 0; i <= k.loops; ++i) want.insert(want.end(), once.begin(), once.end());
    want = fromFirstSound(want);
    std::lock_guard lock(cap.m);
    auto got = fromFirstSound(cap.out);
    ASSERT_GE(got.size(), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin())) << "the samples differ";
    EXPECT_TRUE(std::all_of(got.begin() + long(want.size()), got.end(), [](Sint16 v) { return v == 0; }))
        << "silence after the end";
  }
}

TEST_F(MixerTest, LongSoundsAreStreamedNotDecodedWhole) {
  // A long stereo piece, even asked for whole, plays at once (nothing to wait for) and reports
  // its length at loading.
  auto music = audio().loadSound("sounds/inspiration.ogg");
  ASSERT_TRUE(music);
  EXPECT_GT(music->durationMs, 20000);
  ASSERT_EQ(audio().play(music, {.channel = 2, .loops = -1}), 2);
  EXPECT_TRUE(mixing(2));
  audio().fadeOut(2, 200);
  EXPECT_TRUE(pumpUntil([&] { return !audio().isChannelActive(2); })) << "the fade ends it";
}
