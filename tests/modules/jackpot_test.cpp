// The jackpot celebration: the banner's grow and fade, five bursts of twenty stars, the
// self-removal at 5000 ms, and a release or a stopped world part-way through.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/jackpot.h"
#include "support/harness.h"

using core::jackpot;
using testing_support::Harness;

namespace {

// A caller's scene: the physics world runs while it is current, over a plain backdrop.
class JackpotBackdrop : public eng::Scene {
 public:
  void show() override {
    app().physics().start();
    view().image("images/backdrop3.png", {.w = 1425, .h = 1070, .x = app().contentWidth() / 2,
                                          .y = app().contentHeight() / 2, .name = "jackpotBackdrop"});
  }
  // Stopping the world drops its bodies, which the scene-change test relies on.
  void hide() override { app().physics().stop(); }
};

}  // namespace

ENG_REGISTER_SCENE("jackpotBackdropA", JackpotBackdrop);
ENG_REGISTER_SCENE("jackpotBackdropB", JackpotBackdrop);

class Jackpot : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("jackpotBackdropA"); }
  // Releases the module while the harness and its app still exist; the fixture's members are
  // destroyed after this.
  void TearDown() override { jackpot::unload(); }

  double w() { return h.app().contentWidth(); }
  double hh() { return h.app().contentHeight(); }
  int starsShown(const jackpot& j) {
    int n = 0;
    // Counts by isVisible, not alpha, so a star that has faded to nothing still counts. Empty
    // references are skipped.
    for (auto& s : j.stars) n += (s && s->isVisible) ? 1 : 0;
    return n;
  }
  // Runs until clock time `t` after `start`.
  void runTo(double start, double t) { h.advance(start + t - h.app().now()); }
  bool anyStarOnStage() { return bool(h.find("jackpotStar")); }

  Harness h;
};

TEST_F(Jackpot, BannerGrowsFromWhereTheCallerPutItIntoTheUpperMiddleThenFades) {
  const struct {
    double x, y;
  } placed[] = {{90, -97}, {0, 0}};  // (90, h - 97) on a ladder; the centre (w/2, h/2)
  for (auto p : placed) {
    jackpot& j = jackpot::load();
    auto& banner = *j.jackpotText;
    EXPECT_EQ(banner.path(), "images/jackpot.png");
    EXPECT_DOUBLE_EQ(banner.width, 601);
    EXPECT_DOUBLE_EQ(banner.height, 134);
    EXPECT_FALSE(banner.isVisible);
    EXPECT_DOUBLE_EQ(banner.xScale, 0.1);
    EXPECT_DOUBLE_EQ(banner.x, w() / 2);
    EXPECT_DOUBLE_EQ(banner.y, 0.34 * hh());
    EXPECT_EQ(j.group->children().back().get(), &banner) << "the word stays readable over the stars";

    // Decodes the placement: x 0 means the middle, and a negative y is measured up from the bottom
    // edge. {90, -97} becomes (90, h - 97) and {0, 0} becomes the centre.
    const double x0 = p.x > 0 ? p.x : w() / 2, y0 = p.y < 0 ? hh() + p.y : hh() / 2;
    // The caller's position has to be set between the load and showJackpot, because the banner's
    // move starts from wherever it stands then.
    banner.x = x0;
    banner.y = y0;
    j.showJackpot();
    const double t0 = h.app().now();
    EXPECT_TRUE(banner.isVisible);
    // Times passed to runTo count from t0, not from the previous stop, so they have to increase
    // through a test.
    runTo(t0, 1500);
    EXPECT_GT(banner.xScale, 0.1);
    EXPECT_GT(std::abs(banner.y - y0), 1) << "on its way";
    // The 34 ms on top leave room for the frame that completes the move, so the exact comparisons
    // below see final values.
    runTo(t0, 3000 + 34);
    EXPECT_DOUBLE_EQ(banner.x, w() / 2);
    EXPECT_DOUBLE_EQ(banner.y, hh() / 4);
    EXPECT_DOUBLE_EQ(banner.xScale, 1);
    EXPECT_DOUBLE_EQ(banner.yScale, 1);
    EXPECT_GT(banner.alpha, 0.9);
    runTo(t0, 3500);
    // The fade runs from 3000 to 4000 ms, so the banner is about half faded here.
    EXPECT_GT(banner.alpha, 0.3);
    EXPECT_LT(banner.alpha, 0.7);
    runTo(t0, 4000 + 67);
    EXPECT_DOUBLE_EQ(banner.alpha, 0) << "invisible after 4000 ms";
    // Waits for the celebration to remove itself at 5000 ms, so that the second placement begins
    // with a fresh module and an empty stage.
    runTo(t0, 5100);
    jackpot::unload();
  }
}

TEST_F(Jackpot, FiveBurstsOfTwentyStarsEachSpinningAndFadingInOneToTwoSeconds) {
  jackpot& j = jackpot::load();
  EXPECT_EQ(h.app().physics().bodyCount(), 100u) << "every star is a body from the load";
  for (auto& s : j.stars) {
    EXPECT_EQ(s->path(), "images/star.png");
    EXPECT_DOUBLE_EQ(s->width, 140);
  }
  j.showJackpot();
  const double t0 = h.app().now();

  // Keyed by star index. The count checks below let only the first sighting in, so later frames
  // can't overwrite a time.
  std::map<int, double> shownAt, fadedAt, turnAtShow;
  std::map<int, bool> turned;
  int shotsTaken = 0;
  while (h.app().now() < t0 + 4990) {
    h.frame();
    const double t = h.app().now() - t0;
    for (int i = 0; i < jackpot::kStars; ++i) {
      auto& s = *j.stars[i];
      if (s.isVisible && !shownAt.count(i)) {
        shownAt[i] = t;
        turnAtShow[i] = s.rotation;
      }
      if (shownAt.count(i) && s.alpha == 0 && !fadedAt.count(i)) fadedAt[i] = t;
      // Stays set once the star has turned more than 5 degrees from the angle it was first seen
      // at.
      if (shownAt.count(i) && std::abs(s.rotation - turnAtShow[i]) > 5) turned[i] = true;
    }
    // 20 shown at each of 500, 1000, 1500, 2000 and 2500 ms, none before. (A frame that lands
    // right on a burst may see it one frame late.)
    if (std::fmod(t, 500) > 40) {
      // Capped at 5, since no burst follows the one at 2500 ms: at 4700 ms the division gives 9
      // but 100 stars remain the total.
      const int due = std::min(5, int(t / 500));
      EXPECT_EQ(starsShown(j), 20 * due) << "at " << t << " ms";
    }
    if ((t > 1700 && shotsTaken == 0) || (t > 2700 && shotsTaken == 1))
      h.shot(shotsTaken++ == 0 ? "jackpot_1700ms" : "jackpot_2700ms");
  }
  ASSERT_EQ(shownAt.size(), 100u);
  for (int i = 0; i < jackpot::kStars; ++i) {
    SCOPED_TRACE(i + 1);
    // Sets count from 1 here: stars 0 to 19 are set 1, due at 500 ms, and star 20 opens set 2, due
    // at 1000 ms.
    const int set = i / jackpot::kPerSet + 1;
    EXPECT_NEAR(shownAt[i], 500.0 * set, 34) << "its set's burst";
    ASSERT_TRUE(fadedAt.count(i)) << "faded by 4500 ms";
    EXPECT_GE(fadedAt[i] - shownAt[i], 1000 - 34);
    EXPECT_LE(fadedAt[i] - shownAt[i], 2000 + 34);
    EXPECT_TRUE(turned[i]) << "it spins";
  }
}

TEST_F(Jackpot, EachStarFliesFromOneOfTheFourStartsToWithin300OfItsSetsCentre) {
  // With the world held still the stars follow their moves exactly.
  h.app().physics().pause();
  jackpot& j = jackpot::load();
  j.showJackpot();
  const double t0 = h.app().now();
  const eng::Vec2 starts[] = {{0.33 * w(), 0.1 * hh()}, {0.44 * w(), 0.2 * hh()},
                              {0.55 * w(), 0.1 * hh()}, {0.66 * w(), 0.2 * hh()}};
  // A star is first seen when it may already have moved for a frame, so its start is inferred as
  // the closest of the four.
  auto nearestStart = [&](const eng::DisplayObject& s) {
    int best = 0;
    for (int k = 1; k < 4; ++k)
      if (std::hypot(s.x - starts[k].x, s.y - starts[k].y) < std::hypot(s.x - starts[best].x, s.y - starts[best].y))
        best = k;
    return best;
  };
  std::map<int, eng::Vec2> firstSeen, landed;
  std::set<int> startsUsed;
  // The last burst comes at 2500 ms and a star takes at most 2000 ms, so all have landed by 4500
  // ms.
  while (h.app().now() < t0 + 4700) {
    h.frame();
    for (int i = 0; i < jackpot::kStars; ++i) {
      auto& s = *j.stars[i];
      if (s.isVisible && !firstSeen.count(i)) {
        firstSeen[i] = {s.x, s.y};
        const eng::Vec2 p = starts[nearestStart(s)];
        // In its first frame a star has gone at most a thirtieth of its way, which is at most
        // the widest gap between two starts plus 300.
        EXPECT_LE(std::abs(s.x - p.x), (0.33 * w() + 300) / 30 + 1) << "star " << i + 1;
        EXPECT_LE(std::abs(s.y - p.y), (0.1 * hh() + 300) / 30 + 1) << "star " << i + 1;
        startsUsed.insert(nearestStart(s));
      }
      // The place where a star is first fully faded is taken as its landing point.
      if (firstSeen.count(i) && s.alpha == 0 && !landed.count(i)) landed[i] = {s.x, s.y};
    }
  }
  // A star enters landed only after it was seen visible, so 100 entries also prove that firstSeen
  // is complete for the lookups below.
  ASSERT_EQ(landed.size(), 100u);
  EXPECT_EQ(startsUsed.size(), 4u) << "all four starts are drawn";
  for (int set = 0; set < jackpot::kSets; ++set) {
    // The 20th star's start is the centre every star of the set flies around.
    const int last = set * jackpot::kPerSet + jackpot::kPerSet - 1;
    eng::Vec2 centre{};
    // Larger than any distance on the stage, so the first start compared always replaces it.
    double best = 1e9;
    for (auto p : starts)
      if (double d = std::hypot(firstSeen[last].x - p.x, firstSeen[last].y - p.y); d < best) best = d, centre = p;
    for (int i = set * jackpot::kPerSet; i <= last; ++i) {
      EXPECT_LE(std::abs(landed[i].x - centre.x), 300) << "star " << i + 1;
      EXPECT_LE(std::abs(landed[i].y - centre.y), 300) << "star " << i + 1;
    }
  }
}

TEST_F(Jackpot, AtFiveSecondsNoStarBodyOrBannerRemainsAndNothingIsLeftToFire) {
  // Taken before the load, so timers made by loading the module have to be gone at the end as
  // well.
  const size_t pending = h.app().scheduler().pending();
  jackpot& j = jackpot::load();
  j.showJackpot();
  const double t0 = h.app().now();
  runTo(t0, 4950);
  EXPECT_TRUE(j.running());
  EXPECT_TRUE(anyStarOnStage());
  EXPECT_EQ(h.app().physics().bodyCount(), 100u);
  runTo(t0, 5040);
  EXPECT_TRUE(j.ended());
  EXPECT_FALSE(anyStarOnStage());
  EXPECT_FALSE(h.find("jackpotText"));
  EXPECT_FALSE(j.group);
  // The body count is read one frame after the stars have left the stage, as in the other release
  // tests.
  h.frame();
  EXPECT_EQ(h.app().physics().bodyCount(), 0u);
  EXPECT_EQ(h.app().scheduler().pending(), pending);
  EXPECT_TRUE(jackpot::loaded()) << "it stays in the cache until its caller releases it";
}

TEST_F(Jackpot, ReleasedWhileItRunsItPlaysOnAndTheNextLoadIsFreshWithNewDensities) {
  jackpot& first = jackpot::load();
  // A copy, because the module it came from is released before the comparison at the end.
  const auto firstDensities = first.densities();
  for (double d : firstDensities) {
    EXPECT_GE(d, 0.1);
    EXPECT_LE(d, 0.9);
    // Holds only for whole tenths, such as 0.3, where ten times the density is a whole number.
    EXPECT_DOUBLE_EQ(d * 10, std::round(d * 10));
  }
  first.showJackpot();
  const double t0 = h.app().now();
  runTo(t0, 3000);
  jackpot::unload();  // the slot machine releases it 3000 ms after the win
  EXPECT_FALSE(jackpot::loaded());
  EXPECT_TRUE(anyStarOnStage()) << "the celebration carries on";
  EXPECT_TRUE(h.find("jackpotText"));
  runTo(t0, 5040);
  EXPECT_FALSE(anyStarOnStage());
  h.frame();
  EXPECT_EQ(h.app().physics().bodyCount(), 0u);

  jackpot& again = jackpot::load();
  EXPECT_FALSE(again.running());
  EXPECT_FALSE(again.jackpotText->isVisible);
  EXPECT_EQ(h.app().physics().bodyCount(), 100u);
  // With a hundred densities each drawn from nine tenths, two loads giving the same list by chance
  // is practically impossible.
  EXPECT_NE(again.densities(), firstDensities);
}

TEST_F(Jackpot, SurvivesASceneChangeAndEndsCleanlyAfterTheWorldWasStopped) {
  jackpot& j = jackpot::load();
  j.showJackpot();
  const double t0 = h.app().now();
  runTo(t0, 2000);
  h.enter("jackpotBackdropB");  // the first scene stopped the world: every body went with it
  EXPECT_EQ(h.app().physics().bodyCount(), 0u);
  EXPECT_TRUE(anyStarOnStage());
  EXPECT_TRUE(j.jackpotText->shown());
  EXPECT_EQ(h.app().stage().children().back().get(), j.group.get()) << "above the next scene";
  jackpot::unload();
  runTo(t0, 4000);
  // The first burst has long faded by 4000 ms but still counts as shown, hence the full 100.
  // Reading j after the release relies on a running celebration keeping its module alive; past
  // 5000 ms only the stage is asked.
  EXPECT_EQ(starsShown(j), 100) << "the later bursts still came";
  runTo(t0, 5040);
  EXPECT_FALSE(anyStarOnStage());
  EXPECT_FALSE(h.find("jackpotText"));
}

TEST_F(Jackpot, ReleasedBeforeItStartsEverythingGoesAtOnce) {
  jackpot::load();
  EXPECT_EQ(h.app().physics().bodyCount(), 100u);
  // Unlike a release during the show, this one has no celebration to play out, so stars and banner
  // go within the call and the bodies are gone after the next frame.
  jackpot::unload();
  EXPECT_FALSE(anyStarOnStage());
  EXPECT_FALSE(h.find("jackpotText"));
  h.frame();
  EXPECT_EQ(h.app().physics().bodyCount(), 0u);
}
