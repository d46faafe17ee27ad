// The logo screen (routing, timings, the updates count-up), the continue prompt and the Twitter
// offer with the posting kit's answers.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "engine/display/text.h"
#include "fixture.h"

using fetest::FrontEnd;

namespace {

class Logo : public FrontEnd {};

// One saved state and the scene it must lead to: `isNew` and `inPlay` go into the save, `next` is
// the scene name expected after the logo.
struct Route {
  bool isNew, inPlay;
  const char* next;
};

}  // namespace

TEST_F(Logo, HandsOverAfter8720MsToTheOfferTheContinuePromptOrTheMenu) {
  // The first case sets both flags and still expects the offer, so the new-player flag takes
  // precedence over a game in play. The prompt needs `inPlay` alone, and the menu is what remains
  // when neither is set.
  for (const Route& r : {Route{true, true, "twitterScreen"}, Route{false, true, "continueGame"},
                         Route{false, false, "menu"}}) {
    SCOPED_TRACE(r.next);
    editGamedata([&](core::Gamedata& g) {
      g.new_ = r.isNew;
      g.inPlay = r.inPlay;
    });
    h.enter("logoScreen");
    EXPECT_FALSE(h.find("updatesPanel", true)) << "no panel without new content";
    // 8600 ms is still the logo and 8600 + 300 = 8900 ms is the next scene, which brackets the
    // 8720 ms hand-over without depending on the exact frame.
    h.advance(8600);
    EXPECT_EQ(h.scene(), "logoScreen");
    h.advance(300);
    EXPECT_EQ(h.scene(), r.next);
    EXPECT_EQ(h.countAudio("play", "sounds/logoSound.ogg"), 1u);
    EXPECT_EQ(h.countAudio("play", "sounds/chink.ogg"), 0u);
    h.enter("logoScreen");  // the next case starts from a fresh logo
    // The sound counts above are exact, so the log has to be emptied for each case; otherwise the
    // second route would find the first one's logo sound as well.
    h.app().audio().clearLog();
  }
}

TEST_F(Logo, TheAnimationPlacesTheLogoAndFadesTheStarsInTurn) {
  h.enter("logoScreen");
  auto logo = h.find("logo");
  EXPECT_DOUBLE_EQ(logo->alpha, 0);
  EXPECT_DOUBLE_EQ(logo->xScale, 0.1);
  h.advance(3050);
  EXPECT_NEAR(logo->x, h.app().contentWidth() / 2 + 100, 0.5);
  EXPECT_NEAR(logo->rotation, 360, 0.5);
  EXPECT_NEAR(logo->alpha, 1, 1e-9);
  // `advance` takes a span, not a point in time, so the 3050 ms already played are subtracted: 390
  // ms more brings the clock to 3440.
  h.advance(3220 + 220 - 3050);  // star 1 has come in (3220 ms + its 220 ms fade)
  EXPECT_NEAR(alphaOf("star1"), 1, 0.05);
  EXPECT_NEAR(alphaOf("star7"), 0, 1e-9);
  // From 3440 this is another 2780 ms, to 6220 on the screen's clock.
  h.advance(4720 + 1500 - 3440);  // the third star began to fade 1500 ms ago: the logo is half gone
  EXPECT_NEAR(logo->alpha, 0.5, 0.05);
}

TEST_F(Logo, NewContentIsCountedUpRowByRowAndTheCloseBoxEndsTheScreen) {
  core::CurrentTotals t;
  t.newCatch = 1;  // row 4
  t.newTF = 40;    // row 5
  // The totals reach the screen through the files, so they are saved before the scene is entered.
  // Seven of the nine rows stay at zero.
  ASSERT_TRUE(t.save(h.app().files()));
  h.enter("logoScreen");
  h.advance(7800);
  EXPECT_TRUE(h.shown("updatesPanel"));
  EXPECT_LT(h.find("updatesPanel")->y, 0) << "it drops in from above";
  h.advance(2000);
  EXPECT_NEAR(h.find("updatesPanel")->y, 0, 0.5);
  // At 9800 ms the panel has landed, but no row may show yet.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(alphaOf("count" + std::to_string(k)), 0) << k;
  h.advance(1000);  // 10800: row 1 has started
  EXPECT_EQ(alphaOf("count1"), 1);
  EXPECT_EQ(alphaOf("count2"), 0);
  EXPECT_FALSE(h.tap("closeBox")) << "no close box during the count-up";
  h.advance(14000);  // well past the ninth row's start
  auto text = [&](int k) { return h.app().stage().findAs<eng::Text>("count" + std::to_string(k))->text(); };
  EXPECT_EQ(text(4), "1");
  EXPECT_EQ(text(5), "40");
  EXPECT_EQ(text(9), "0");
  // One for row 4 plus forty for row 5 makes 41; the seven empty rows add nothing here, though
  // each still gets its click below.
  EXPECT_EQ(h.countAudio("play", "sounds/chink.ogg"), 41u) << "one chink per counted item, none for empty rows";
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 9u) << "one click per row";
  EXPECT_TRUE(h.shown("closeBox"));
  // The clock now stands at 34800 ms, far beyond the 8720 ms at which the screen leaves when there
  // is nothing to count.
  h.advance(10000);
  EXPECT_EQ(h.scene(), "logoScreen") << "the hand-over waits for the close box";
  ASSERT_TRUE(h.tap("closeBox"));
  EXPECT_FALSE(h.shown("closeBox"));
  // Nine row clicks plus the close box's own. The screen then leaves between 900 and 1100 ms after
  // the tap.
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 10u);
  h.advance(900);
  EXPECT_EQ(h.scene(), "logoScreen");
  h.advance(200);
  EXPECT_EQ(h.scene(), "menu");
}

TEST_F(Logo, ACountOfOneAndACountOfFortyTakeTwoSecondsEach) {
  core::CurrentTotals t;
  t.newEasyQuestions = 40;
  ASSERT_TRUE(t.save(h.app().files()));
  h.enter("logoScreen");
  // Row 1 starts at 10720 ms; the extra 30 ms puts the test just inside it, before the second step
  // is due.
  h.advance(10720 + 30);
  auto count1 = h.app().stage().findAs<eng::Text>("count1");
  h.advance(1000);
  const int mid = std::stoi(count1->text());
  // 1000 ms at 50 ms a step is 20 of the 40. The tolerance of 2 absorbs the 30 ms offset and frame
  // rounding. The full count needs 40 x 50 = 2000 ms, and the next read comes at about 2130.
  EXPECT_NEAR(mid, 20, 2) << "50 ms a step";
  h.advance(1100);
  EXPECT_EQ(count1->text(), "40");
}

// ----- continue prompt

class Continue : public FrontEnd {
 protected:
  // Each prompt test starts from a save with a game in play; tests that need more edit the same
  // save before entering the scene.
  void SetUp() override {
    FrontEnd::SetUp();
    editGamedata([](core::Gamedata& g) { g.inPlay = true; });
  }
};

TEST_F(Continue, YesGoesBackToTheBoardWithTheSharedDisplayLoaded) {
  h.enter("continueGame");
  EXPECT_TRUE(h.shown("continueQuestion"));
  ASSERT_TRUE(h.tap("yesZone"));
  EXPECT_DOUBLE_EQ(alphaOf("yesZone"), 0.61);
  // The tap still reports a hit, so its return value does not tell whether the answer counted. The
  // untouched 0.01 alpha below does: a chosen zone goes to 0.61.
  ASSERT_TRUE(h.tap("noZone"));  // only the first answer counts
  EXPECT_DOUBLE_EQ(alphaOf("noZone"), 0.01);
  auto g = gd();
  // `firstGame` is optional, and an empty optional does not equal false, so this passes only if
  // Yes really stored the value.
  EXPECT_EQ(g.firstGame, false);
  EXPECT_TRUE(g.inPlay) << "leaving again brings the prompt back";
  EXPECT_EQ(h.countAudio("play", "sounds/success.ogg"), 1u);
  h.advance(1400);
  EXPECT_EQ(h.scene(), "continueGame");
  // At 1400 ms the shared display must not exist yet; it appears together with the change of
  // scene, before 1600 ms.
  EXPECT_FALSE(core::GUI());
  h.advance(200);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_TRUE(core::GUI()) << "the board finds the shared display built";
}

TEST_F(Continue, YesOnTheIslandsChoiceGoesToTheIslandWithoutTheSharedDisplay) {
  editGamedata([](core::Gamedata& g) { g.levelSelect = true; });
  h.stubScene("Island");  // the real island builds the shared display itself
  h.enter("continueGame");
  h.tap("yesZone");
  h.advance(1600);
  EXPECT_EQ(h.scene(), "Island");
  // With the island stubbed out, a display found here could only have been built by the prompt.
  EXPECT_FALSE(core::GUI());
}

TEST_F(Continue, NoDropsOnlyTheInPlayFlagAndGoesToTheMenu) {
  // Recognisable values that No must leave alone, so a reset of the whole save would show up.
  editGamedata([](core::Gamedata& g) {
    g.level = 7;
    g.score[1] = 1234;
  });
  h.enter("continueGame");
  ASSERT_TRUE(h.tap("noZone"));
  h.tap("yesZone");
  EXPECT_DOUBLE_EQ(alphaOf("noZone"), 0.61);
  EXPECT_DOUBLE_EQ(alphaOf("yesZone"), 0.01);
  auto g = gd();
  EXPECT_FALSE(g.inPlay);
  EXPECT_EQ(g.level, 7);
  EXPECT_EQ(g.score[1], 1234);
  // Passes when the flag is empty or true; only a stored false, which is what Yes writes, fails.
  EXPECT_FALSE(g.firstGame.has_value() && *g.firstGame == false);
  h.advance(1600);
  EXPECT_EQ(h.scene(), "menu");
}

// ----- Twitter offer

class Offer : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    h.enter("twitterScreen");
  }
  eng::PostingKit& kit() { return h.app().posting(); }
  // The dim cover has to be gone too, since it can outlast a message, as it does after a
  // successful post.
  bool offerOpen() { return h.shown("yesZone") && h.shown("noZone") && !h.shown("dimCover"); }
};

TEST_F(Offer, DecliningGoesToTheMenuWithTheNoButtonTinted) {
  EXPECT_TRUE(h.shown("offerTitle"));
  ASSERT_TRUE(h.tap("noZone"));
  EXPECT_DOUBLE_EQ(alphaOf("noZone"), 0.3);
  h.tap("yesZone");
  EXPECT_FALSE(h.shown("dimCover")) << "the offer no longer listens";
  h.advance(1900);
  EXPECT_EQ(h.scene(), "twitterScreen");
  h.advance(200);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_TRUE(kit().posts().empty());
}

TEST_F(Offer, WithoutAConnectionItSaysSoAndOffersAgain) {
  ASSERT_TRUE(h.tap("yesZone"));
  EXPECT_FALSE(h.shown("yesZone"));
  // The outcome is not expected within the tap itself, so two frames are run before looking for
  // the message.
  h.frame();
  h.frame();
  EXPECT_TRUE(h.shown("noInternetMessage"));
  EXPECT_TRUE(kit().posts().empty()) << "the kit is not touched";
  EXPECT_FALSE(kit().isSetUp());
  // The message holds the offer back for about 3000 ms: still closed at 2900, open again at 3100.
  h.advance(2900);
  EXPECT_FALSE(offerOpen());
  h.advance(200);
  EXPECT_TRUE(offerOpen());
  EXPECT_FALSE(h.shown("noInternetMessage"));
  ASSERT_TRUE(h.tap("noZone"));
  h.advance(2100);
  EXPECT_EQ(h.scene(), "menu");
}

TEST_F(Offer, ASuccessfulPostThanksAndReachesTheMenuFiveSecondsLater) {
  net().setOnline(true);
  // The answer is scripted before the tap, ready for when the post is made. The first two frames
  // lead to the probe and the post, the next two to the thanks.
  kit().scriptAnswer(eng::PostResult::success);
  ASSERT_TRUE(h.tap("yesZone"));
  h.frame();
  h.frame();
  // Asserted rather than expected, because `back()` on an empty list is undefined; the size check
  // guards `posts()[0]` in the same way.
  ASSERT_FALSE(net().probed().empty());
  EXPECT_EQ(net().probed().back(), settings::twitterProbeHost) << "the Twitter host is probed before the post";
  ASSERT_EQ(kit().posts().size(), 1u);
  EXPECT_EQ(kit().posts()[0].message, "I've just started playing this amazing quiz and puzzle game @palvironapp");
  EXPECT_EQ(kit().posts()[0].picture, (h.docs() / "palvironadvert.png").string());
  h.frame();
  h.frame();
  EXPECT_TRUE(h.shown("successMessage"));
  EXPECT_FALSE(h.shown("connectingMessage"));
  EXPECT_EQ(h.countAudio("play", "sounds/register.ogg"), 1u);
  h.advance(3050);
  EXPECT_FALSE(h.shown("successMessage"));
  EXPECT_TRUE(h.shown("dimCover")) << "the dim cover stays";
  // 3050 + 1800 = 4850 ms is still the offer and 5150 ms is the menu, either side of the five
  // seconds.
  h.advance(1800);
  EXPECT_EQ(h.scene(), "twitterScreen");
  h.advance(300);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_FALSE(kit().isSetUp()) << "the kit is released when the offer is left";
}

TEST_F(Offer, AFailedOrCancelledSignInOffersAgainAndPostsAnew) {
  net().setOnline(true);
  // Both answers run in one visit to the scene, so the second pass works only if the first
  // reopened the offer. The two posts counted at the end show that the second tap posted again.
  for (auto r : {eng::PostResult::failure, eng::PostResult::cancelled}) {
    kit().scriptAnswer(r);
    ASSERT_TRUE(h.tap("yesZone"));
    h.advance(200);
    EXPECT_TRUE(h.shown("signInMessage"));
    EXPECT_FALSE(h.shown("connectingMessage"));
    h.advance(3000);
    EXPECT_TRUE(offerOpen());
  }
  EXPECT_EQ(kit().posts().size(), 2u);
  EXPECT_EQ(h.scene(), "twitterScreen");
}

TEST_F(Offer, AKitThatNeverAnswersCountsAsAFailedSignIn) {
  net().setOnline(true);
  kit().scriptSilence();
  ASSERT_TRUE(h.tap("yesZone"));
  // The wait is given up between 29000 and 30200 ms after the tap, and from there it follows the
  // same path as a refused sign-in.
  h.advance(29000);
  EXPECT_TRUE(h.shown("connectingMessage")) << "still waiting";
  h.advance(1200);
  EXPECT_FALSE(h.shown("connectingMessage"));
  EXPECT_TRUE(h.shown("signInMessage"));
  h.advance(3000);
  EXPECT_TRUE(offerOpen());
  ASSERT_TRUE(h.tap("noZone"));
  h.advance(2100);
  EXPECT_EQ(h.scene(), "menu");
}
