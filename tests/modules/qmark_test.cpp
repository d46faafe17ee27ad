// The host: the speech he picks from the saved progress flags, his walk, greeting and
// line-by-line speech with its timings, and his clean-up and fresh rebuild.
#include <gtest/gtest.h>

#include <optional>

#include "core/Qmark.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "support/harness.h"

using core::Qmark;
using testing_support::Harness;

namespace {

// Draws one centred image, so the host has a scene to stand above. It is registered below under
// two names, so a test can move from one scene to the other and check what outlives the change.
class QmarkBackdrop : public eng::Scene {
 public:
  void show() override {
    view().image("images/backdrop1.png", {.w = 1425, .h = 1070, .x = app().contentWidth() / 2,
                                          .y = app().contentHeight() / 2, .name = "qmarkBackdrop"});
  }
};

// Three states of a saved entry: recorded true, recorded false, and not there at all. The last two
// differ: {T, T, F} picks speech 3, while {T, T, absent} picks speech 4.
constexpr std::optional<bool> T = true, F = false, absent = std::nullopt;

}  // namespace

ENG_REGISTER_SCENE("qmarkBackdropA", QmarkBackdrop);
ENG_REGISTER_SCENE("qmarkBackdropB", QmarkBackdrop);

class Host : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("qmarkBackdropA"); }
  // Runs before the member h is destroyed, so the host goes while the app still exists. It also
  // runs after tests that have already unloaded him, so unload() must accept a call with nothing
  // loaded.
  void TearDown() override { Qmark::unload(); }

  // Saves the tables the host reads: slot `slot` in play with the given entries 4, 5 and 6.
  void save(int slot, std::optional<bool> e4, std::optional<bool> e5, std::optional<bool> e6,
            const std::string& name = "ZOE") {
    core::Players p;
    // Every slot first gets its own label, so a greeting built from the wrong slot would show
    // "SLOT n". The real name has to be set after this loop, or the loop would overwrite it.
    for (int s : core::everySlot) p.currentPlayers[s] = "SLOT " + std::to_string(s);
    p.currentPlayers[slot] = name;
    p.jLock[slot][4] = e4;
    p.jLock[slot][5] = e5;
    p.jLock[slot][6] = e6;
    // ASSERT_TRUE needs a function returning void, and on failure it returns from this helper, not
    // from the calling test.
    ASSERT_TRUE(p.save(h.app().files()));
    core::Gamedata g;
    // The slot in play lives in a different table from the flags and names, so both must be saved
    // before the host is loaded.
    g.currentlyPlaying = slot;
    ASSERT_TRUE(g.save(h.app().files()));
  }

  std::string said() { return host().speechText->text(); }
  // load() doubles as the accessor: said() relies on it returning the host already loaded, since a
  // rebuilt one would not hold the line now being spoken.
  Qmark& host() { return Qmark::load(); }
  double w() { return h.app().contentWidth(); }
  double hh() { return h.app().contentHeight(); }

  // Loads and starts him, and runs the walk-on, the greeting and the listening line.
  Qmark& startAndWaitForListening() {
    Qmark& m = Qmark::load();
    m.showMark();
    // 1000 ms of walking on and 3000 ms of greeting, with 100 ms to spare so that the listening
    // line is already up. Call save() first, as load() picks the speech from the files.
    h.advance(1000 + 3000 + 100);
    return m;
  }

  Harness h;
};

TEST_F(Host, ChoosesHisSpeechFromTheCurrentSlotsSavedFlags) {
  struct Case {
    std::optional<bool> e4, e5, e6;
    int speech;
    size_t lines;
    const char* greeting;
  } cases[] = {
      {F, F, F, 1, 10, "HI ZOE I'M A QUESTION MARK, MY FRIENDS CALL ME MARK"},
      {T, F, F, 2, 11, "HELLO AGAIN ZOE THERE'S A FEW MORE THINGS YOU NEED TO KNOW"},
      {T, T, F, 3, 8, "WELL DONE ZOE YOU JUST BEAT THE FIRST PYRAMID!"},
      {T, T, absent, 4, 8, "CONGRATULATIONS ZOE YOU BEAT THE EGYPT PYRAMID!"},
      // An unexpected save: the later row wins.
      {F, F, absent, 4, 8, "CONGRATULATIONS ZOE YOU BEAT THE EGYPT PYRAMID!"},
      {F, T, F, 3, 8, "WELL DONE ZOE YOU JUST BEAT THE FIRST PYRAMID!"},
      // Welcome, board and EGYPT speeches all recorded: only the last speech is left to give.
      {T, T, T, 4, 8, "CONGRATULATIONS ZOE YOU BEAT THE EGYPT PYRAMID!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speech);
    // Slot 3 rather than the first, so a host that ignored the slot in play would greet "SLOT 1"
    // instead of ZOE.
    save(3, c.e4, c.e5, c.e6);
    Qmark& m = Qmark::load();
    EXPECT_EQ(m.chosen().number, c.speech);
    EXPECT_EQ(m.chosen().lines.size(), c.lines);
    EXPECT_EQ(m.chosen().greeting, c.greeting);
    // Without this the next load() would hand back the host of the previous case, with the
    // previous speech.
    Qmark::unload();
  }
}

TEST_F(Host, SpeechLinesBeginWithABlankAndCarryTheNameWhereTheyNameHim) {
  const struct {
    int speech, line;
    const char* text;
  } named[] = {
      {1, 9, " OK, THAT'S ALL FOR NOW ZOE, TAP ME, THEN TAP THE EASY PYRAMID TO PLAY"},
      {2, 9, " THAT'S ALL YOU NEED TO KNOW FOR NOW ZOE"},
      {3, 8, " GOOD LUCK ZOE SEE YOU SOON! BYE BYE.."},
      {4, 8, " GOOD LUCK ZOE I'LL SEE YOU IN VEGAS SLOTS, BYE BYE.."},
  };
  for (const auto& n : named) {
    const Qmark::Speech s = Qmark::speech(n.speech, "ZOE");
    EXPECT_EQ(s.lines.at(size_t(n.line - 1)), n.text);
    // rfind(' ', 0) can match at position 0 only, so this asks whether the line starts with a
    // blank. An empty line gives npos and fails.
    for (const auto& line : s.lines) EXPECT_EQ(line.rfind(' ', 0), 0u) << line;
  }
  // Every line fits the bubble's text box, even with the widest 13-letter name.
  save(1, F, F, F);
  // The bubble's own text box does the measuring, so a host must be loaded. Which speech he chose
  // does not matter, because the texts are set by hand.
  auto& box = *Qmark::load().speechText;
  for (int n : {1, 2, 3, 4}) {
    const Qmark::Speech s = Qmark::speech(n, "WWWWWWWWWWWWW");
    box.setText(s.greeting);
    EXPECT_FALSE(box.overflows()) << s.greeting;
    for (const auto& line : s.lines) {
      box.setText(line);
      EXPECT_FALSE(box.overflows()) << line;
    }
  }
  EXPECT_EQ(Qmark::speech(1, "ZOE").lines.front(), " TO PLAY THE GAME YOU NEED TO TAP A PYRAMID...");
  EXPECT_EQ(Qmark::speech(2, "ZOE").lines.back(), " TAP THE PYRAMID TO PLAY, GOOD LUCK!");
}

TEST_F(Host, ReadsTheSavedFilesAtLoadNotLater) {
  save(2, T, F, F, "ANA");
  Qmark& m = Qmark::load();
  // Same slot, but with both the flag and the name changed, so a late read would show in the
  // speech number or in the greeting.
  save(2, F, F, F, "BEN");  // a save after the load changes nothing of the loaded host
  EXPECT_EQ(m.chosen().number, 2);
  EXPECT_EQ(m.chosen().greeting, "HELLO AGAIN ANA THERE'S A FEW MORE THINGS YOU NEED TO KNOW");
  Qmark::unload();
  EXPECT_EQ(Qmark::load().chosen().number, 1) << "the next load reads the files afresh";
  EXPECT_EQ(Qmark::load().chosen().greeting, "HI BEN I'M A QUESTION MARK, MY FRIENDS CALL ME MARK");
}

TEST_F(Host, WalksOnGreetsForThreeSecondsAndIgnoresTapsUntilHeListens) {
  save(1, F, F, F);
  Qmark& m = Qmark::load();
  EXPECT_DOUBLE_EQ(m.markLeft->x, w() + 285);
  EXPECT_DOUBLE_EQ(m.markLeft->y, hh() - 300);
  EXPECT_DOUBLE_EQ(m.markLeft->width, 285);
  EXPECT_DOUBLE_EQ(m.markLeft->height, 460);
  EXPECT_TRUE(m.markLeft->isVisible);
  EXPECT_FALSE(m.bubble->isVisible);

  m.showMark();
  h.advance(500);
  // The walk covers 485 units, from w + 285 to w - 200, in 1000 ms, so half of it is 242.5. The
  // tolerance of 20 units is about 41 ms of walking, a little more than one frame at 30 a second.
  EXPECT_NEAR(m.markLeft->x, w() + 285 - 485.0 / 2, 20) << "linear, halfway at 500 ms";
  EXPECT_FALSE(m.bubble->isVisible);
  h.tap("markLeft");  // during the walk-on
  h.advance(500 - 66 + 34);
  EXPECT_DOUBLE_EQ(m.markLeft->x, w() - 200);
  ASSERT_TRUE(m.bubble->isVisible);
  EXPECT_DOUBLE_EQ(m.bubble->x, w() - 485);
  EXPECT_DOUBLE_EQ(m.bubble->y, hh() - 520);
  EXPECT_DOUBLE_EQ(m.speechText->x, w() - 485);
  EXPECT_DOUBLE_EQ(m.speechText->y, hh() - 474);
  EXPECT_EQ(said(), "HI ZOE I'M A QUESTION MARK, MY FRIENDS CALL ME MARK");
  h.shot("qmark_greeting");

  h.tap("markLeft");  // during the greeting
  // Stops short of the greeting's 3000 ms; the 200 ms added further down carry the clock past its
  // end.
  h.advance(2800);
  EXPECT_EQ(said(), "HI ZOE I'M A QUESTION MARK, MY FRIENDS CALL ME MARK") << "taps before listening do nothing";
  // The blink disc does not exist until he starts listening, so the handle itself is tested here,
  // not its visibility.
  EXPECT_FALSE(m.blinkDisc);
  h.advance(200);
  EXPECT_EQ(said(), "TAP ME AFTER READING EACH THING I SAY");
  ASSERT_TRUE(m.blinkDisc);
  EXPECT_DOUBLE_EQ(m.blinkDisc->x, w() - 180);
  EXPECT_DOUBLE_EQ(m.blinkDisc->y, hh() - 476);
  EXPECT_DOUBLE_EQ(m.blinkDisc->radius(), 31);
  h.tap("markLeft");
  EXPECT_EQ(said(), " TO PLAY THE GAME YOU NEED TO TAP A PYRAMID...");
  h.shot("qmark_first_line");
}

TEST_F(Host, OneLinePerTapThenLeavesTwoSecondsAfterTheLastAndIsGoneBySeventeenHundredMore) {
  for (int speech : {1, 2, 3, 4}) {
    SCOPED_TRACE(speech);
    // Row speech - 1 holds the entries 4, 5 and 6 that pick that speech. Keep it in step with the
    // selection table in the first test.
    const std::optional<bool> flags[][3] = {{F, F, F}, {T, F, F}, {T, T, F}, {T, T, absent}};
    save(1, flags[speech - 1][0], flags[speech - 1][1], flags[speech - 1][2]);
    Qmark& m = startAndWaitForListening();
    const auto lines = m.chosen().lines;
    for (const auto& line : lines) {
      ASSERT_TRUE(h.tap("markLeft"));
      EXPECT_EQ(said(), line);
    }
    // The tap that showed the last line started the walk-off's timer.
    h.advance(1900);
    EXPECT_TRUE(m.bubble->isVisible);
    EXPECT_DOUBLE_EQ(m.markLeft->x, w() - 200);
    // The checks bracket the walk-off: about 1900 ms after the last line he stands, at 2050 he
    // walks, at 3450 he is still on his way, and at 3600 he has arrived at -400.
    h.advance(150);
    EXPECT_FALSE(m.bubble->isVisible);
    EXPECT_FALSE(m.speechText->isVisible);
    EXPECT_LT(m.markLeft->x, w() - 200) << "walking off";
    EXPECT_FALSE(m.hasLeft());
    h.advance(1400);
    EXPECT_FALSE(m.hasLeft());
    EXPECT_GT(m.markLeft->x, -400);
    h.advance(150);
    EXPECT_TRUE(m.hasLeft());
    EXPECT_DOUBLE_EQ(m.markLeft->x, -400);
    Qmark::unload();
  }
}

TEST_F(Host, ATapAfterTheLastLineHidesTheBubbleAtOnceButHeLeavesOnTime) {
  save(1, T, T, F);
  Qmark& m = startAndWaitForListening();
  for (size_t i = 0; i < m.chosen().lines.size(); ++i) h.tap("markLeft");
  const double lastLineAt = h.app().now();
  h.advance(500);
  h.tap("markLeft");
  EXPECT_FALSE(m.bubble->isVisible);
  EXPECT_EQ(said(), "");
  h.tap("markLeft");
  h.tap("markLeft");
  EXPECT_FALSE(m.bubble->isVisible) << "further taps show nothing";
  EXPECT_EQ(said(), "");
  // The taps above move the clock too, so the wait is worked out from now(). It ends 1950 ms after
  // the last line however long they took, and the next 100 ms cross the 2000 ms mark.
  h.advance(lastLineAt + 1950 - h.app().now());
  EXPECT_DOUBLE_EQ(m.markLeft->x, w() - 200) << "still standing";
  h.advance(100);
  EXPECT_LT(m.markLeft->x, w() - 200) << "leaves 2000 ms after the last line, as without the tap";
  h.advance(1600);
  EXPECT_TRUE(m.hasLeft());
}

TEST_F(Host, BlinksNowAndThenForATenthOfASecondWhileHeListens) {
  save(1, F, F, F);
  Qmark& m = startAndWaitForListening();
  int blinks = 0, longest = 0, run = 0;
  for (int f = 0; f < 30 * 60; ++f) {  // a minute
    h.frame();
    if (m.blinkDisc->isVisible) {
      // run++ == 0 holds on the first visible frame of a blink only, so ++blinks counts blinks
      // rather than frames. The picture is taken at the first one.
      if (run++ == 0 && ++blinks == 1) h.shot("qmark_blink");
      longest = std::max(longest, run);
    } else {
      run = 0;
    }
  }
  // About one second in five; never longer than 100 ms (4 frames at 30 a second).
  EXPECT_GE(blinks, 4);
  EXPECT_LE(blinks, 25);
  // 100 ms is three frames at 30 a second, and the fourth allows for a blink that starts or ends
  // between frames.
  EXPECT_LE(longest, 4);
}

TEST_F(Host, StaysAboveTheNextSceneAndCleanUpRemovesEverythingAndStopsHisTimers) {
  save(1, F, F, F);
  // Counted before he is loaded, so the later comparison covers his own timers and leaves out
  // others already waiting.
  const size_t pending = h.app().scheduler().pending();
  Qmark& m = startAndWaitForListening();
  h.tap("markLeft");
  h.enter("qmarkBackdropB");
  EXPECT_TRUE(h.shown("markLeft")) << "a scene change leaves him standing";
  EXPECT_TRUE(h.shown("speachBubble"));
  // The last child of the stage is drawn on top, so he must still come last after the new scene
  // has been added.
  EXPECT_EQ(h.app().stage().children().back().get(), m.group.get());
  h.shot("qmark_over_next_scene");

  // A second handle taken before the clean-up. It turns false when the group is removed, which
  // shows that the object has gone and not just the host's own handle.
  auto group = m.group;
  m.cleanUP();
  EXPECT_FALSE(group);
  EXPECT_FALSE(h.find("markLeft"));
  EXPECT_FALSE(h.find("speachBubble"));
  EXPECT_FALSE(h.find("markBlink"));
  // hasLeft() also turns true through the clean-up, although he never walked off here.
  EXPECT_TRUE(m.hasLeft());
  EXPECT_EQ(h.app().scheduler().pending(), pending) << "no timer of his is left to fire";
  h.advance(5000);
  Qmark::unload();
  EXPECT_FALSE(Qmark::loaded());

  Qmark& fresh = Qmark::load();
  EXPECT_NE(fresh.group.get(), nullptr);
  EXPECT_DOUBLE_EQ(fresh.markLeft->x, w() + 285) << "built afresh, off the right edge";
  EXPECT_FALSE(fresh.bubble->isVisible);
}

TEST_F(Host, ReleaseWithoutCleanUpStillRemovesHimMidWalk) {
  save(1, F, F, F);
  const size_t pending = h.app().scheduler().pending();
  Qmark::load().showMark();
  h.advance(600);
  Qmark::unload();
  EXPECT_FALSE(h.find("markLeft"));
  EXPECT_EQ(h.app().scheduler().pending(), pending);
  // Long enough for the rest of the walk and the whole greeting, so a timer left behind would have
  // brought up the bubble.
  h.advance(5000);
  EXPECT_FALSE(h.find("speachBubble"));
}
