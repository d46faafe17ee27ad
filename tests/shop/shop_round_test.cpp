// The shop on the virtual clock: a visit that buys a life, a pass and the ticket, goes through the
// game and comes back to a dark ticket; the top-up of a lone player; the tweet's outcomes; and the
// guards of a purchase (taken once, never more than the money, saved whole).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/sceneframe.h"
#include "engine/display/shapes.h"
#include "shop_visit.h"

using shop_test::ShopVisit;

namespace {

// The shop's games play their own side in their own tests; here the ticket's game is this one: a
// tap on "gameWin" pays $5,000 into the slot's money and goes back to the shop.
class PayingGame : public core::GameScene {
 public:
  void show() override {
    enter(true, 0);
    const double w = app().contentWidth(), h = app().contentHeight();
    auto zone = view().rect({.w = 240, .h = 90, .x = w / 2, .y = h / 2, .name = "gameWin"});
    zone->onTap([this](const eng::TouchEvent&) {
      // The zone stays on screen during the 500 ms hand-over, so a second tap can still arrive. It
      // is swallowed here; otherwise it would pay another $5,000 and start a second hand-over.
      if (paid_) return true;
      paid_ = true;
      // The clamp keeps the slot within 1 to 4. The sum is saved before the hand-over begins, so
      // the money is on record by the time the shop opens again.
      gamedata.score[std::clamp(gamedata.currentlyPlaying, 1, 4)] += 5000;
      saveGamedata();
      handOver("shopRound", 500);
      return true;
    });
  }

 private:
  bool paid_ = false;
};

class ShopRound : public ::testing::Test, public ShopVisit {
 protected:
  void SetUp() override {
    // The visit test's ticket leads to the scene named monkeyRound, so the paying game is
    // registered under that name.
    h->stubScene("monkeyRound", [] { return std::unique_ptr<eng::Scene>(new PayingGame()); });
  }
};

}  // namespace

TEST_F(ShopRound, AVisitBuysALifeAPassAndTheTicketAndComesBackFromTheGame) {
  // Slot 1 in a game of two players: the top-up for a lone player stays out of the way, and lives
  // and passes are still for sale. The money runs 100,000 - 40,000 (life) - 30,000 (pass) - 25,000
  // (ticket) = 5,000, and the game's 5,000 makes it 10,000.
  prepare(1, 5, 1, 2, [](core::Gamedata& gd) {
    gd.score[1] = 100000;
    gd.vol = 1;
  });
  h->stubScene("levelScreen");
  h->enter("shopRound");
  EXPECT_EQ(money(), "$100,000");
  EXPECT_EQ(marquee(), "WHY NOT TRY ");
  EXPECT_FALSE(shown("tweetButton")) << "no tweet in a game of several players";
  EXPECT_TRUE(shown("lifeTag"));
  EXPECT_TRUE(shown("gamePicture"));
  for (const char* b : {"buyLife", "buyPass", "buyTicket"}) EXPECT_TRUE(shown(b)) << b;
  EXPECT_FALSE(gamedata().GBS) << "the shop clears GBS on entry";

  ASSERT_TRUE(h->tap("buyLife"));
  auto gd = gamedata();
  EXPECT_EQ(gd.lives[1], 4);
  EXPECT_EQ(gd.shopLife[1], 0);
  EXPECT_EQ(gd.score[1], 60000) << "the money is taken in the save that holds the life";
  EXPECT_TRUE(gd.inPlay);
  EXPECT_FALSE(shown("buyPass")) << "every button dark while the heart fades in";
  EXPECT_FALSE(h->tap("buyLife")) << "the lit face is gone: a second tap buys nothing";
  // This tap lands on the dark face itself, by position, to show that the face lying there doesn't
  // sell a life either.
  h->tapAt(h->find("buyLifeDark")->contentCenter().x, h->find("buyLifeDark")->contentCenter().y);
  EXPECT_EQ(gamedata().lives[1], 4);
  // The saved score is already 60,000 here; only the figure on display lags behind. It is caught
  // between both sums at 400 ms and has settled by 900 ms.
  h->advance(400);
  EXPECT_NE(money(), "$100,000");
  EXPECT_NE(money(), "$60,000") << "the figure is still counting";
  h->advance(500);
  EXPECT_EQ(money(), "$60,000");
  h->advance(1700);  // the heart has faded in
  EXPECT_FALSE(shown("buyLife")) << "one life per shop turn";
  EXPECT_TRUE(shown("buyLifeDark"));
  EXPECT_TRUE(shown("buyPass"));

  ASSERT_TRUE(h->tap("buyPass"));
  EXPECT_EQ(gamedata().Pass[1], 3);
  EXPECT_EQ(gamedata().score[1], 30000);
  h->advance(2100);
  EXPECT_FALSE(shown("buyPass"));
  ASSERT_TRUE(shown("buyTicket")) << "$30,000 still buys the $25,000 ticket";

  ASSERT_TRUE(h->tap("buyTicket"));
  gd = gamedata();
  EXPECT_EQ(gd.score[1], 5000);
  EXPECT_EQ(gd.shopCard[1], 0);
  // The tap does hit the door, so tap() returns true. What shows that the door ignored it is
  // levelComplete, which stays false in the save.
  ASSERT_TRUE(h->tap("shopdoor"));
  EXPECT_FALSE(gamedata().levelComplete) << "the door does not answer once the ticket is sold";
  // The shop holds the scene for a while after the sale: it is still there 3700 ms after the
  // ticket is bought and gone by 4100 ms.
  h->advance(3700);
  EXPECT_EQ(h->scene(), "shopRound");
  h->advance(400);
  EXPECT_EQ(h->scene(), "monkeyRound");
  EXPECT_FALSE(core::GUI()->shop->isVisible) << "the shop's clean-up hides its interior";
  EXPECT_TRUE(core::GUI()->livesHeart[4]->isVisible) << "the icons are left for the game";
  for (const auto& e : h->audioLog())
    EXPECT_LE(e.volume, 1.0) << e.op << " " << e.file << " on " << e.channel;

  // The game pays $5,000 and comes back.
  ASSERT_TRUE(h->tap("gameWin"));
  h->advance(600);
  ASSERT_EQ(h->scene(), "shopRound");
  EXPECT_EQ(money(), "$10,000");
  EXPECT_TRUE(shown("buyTicketDark")) << "the ticket of the turn is gone";
  EXPECT_FALSE(shown("buyLife"));
  ASSERT_TRUE(h->tap("shopdoor"));
  EXPECT_TRUE(shown("shopdoorLit"));
  // The door writes levelComplete at the tap, before the scene changes, so the flag is read here
  // while the shop is still on its way out.
  gd = gamedata();
  EXPECT_TRUE(gd.levelComplete);
  EXPECT_EQ(gd.shopCard[1], 0);
  h->advance(1150);
  EXPECT_EQ(h->scene(), "levelScreen");
  EXPECT_EQ(gamedata().score[1], 10000);
}

TEST_F(ShopRound, ALonePlayerInSlotOneIsToppedUpBeforeAnythingIsOffered) {
  // $500,000 covers every price, so the life and pass buttons can be dark only because the top-up
  // has filled the counts to 5.
  prepare(2, 9, 1, 1, [](core::Gamedata& gd) {
    gd.score[1] = 500000;
    gd.lives[1] = 2;
    gd.clue[1] = 0;
  });
  h->enter("shopRound");
  auto gd = gamedata();
  EXPECT_EQ(gd.lives[1], 5);
  EXPECT_EQ(gd.Pass[1], 5);
  EXPECT_EQ(gd.clue[1], 3);
  EXPECT_EQ(gd.timeRewind[1], 3);
  EXPECT_FALSE(shown("buyLife"));
  EXPECT_FALSE(shown("buyPass"));
  EXPECT_TRUE(shown("buyTicket"));
  // Decided on the full counts: a tweet would give nothing, so none is offered.
  EXPECT_FALSE(shown("tweetButton"));
  EXPECT_EQ(marquee(), "WHY NOT TRY ");
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(core::GUI()->livesHeart[i]->isVisible);
}

TEST_F(ShopRound, TheMarqueeScrollsEveryTwoHundredMilliseconds) {
  // Four lives in slot 2 leave room for a reward, and the lone player's top-up doesn't reach this
  // slot, so the tweet is offered and the marquee advertises it.
  prepare(3, 5, 2, 1, [](core::Gamedata& gd) { gd.lives[2] = 4; });
  h->enter("shopRound");
  EXPECT_EQ(marquee(), "TWEET FOR A ");
  // The extra 10 ms puts every later look just after a step, not on it. One step has passed at 210
  // ms and 22 at 4410 ms, which is position 23; the text therefore repeats after 22 characters,
  // seen through a window of 12.
  h->advance(210);
  EXPECT_EQ(marquee(), "WEET FOR A F");
  h->advance(200 * 21);
  EXPECT_EQ(marquee(), "TWEET FOR A ") << "position 23 repeats position 1";
  h->advance(200);
  EXPECT_EQ(marquee(), "WEET FOR A F");
}

TEST_F(ShopRound, TheTweetsOutcomes) {
  struct Case {
    const char* name;
    bool online;
    std::optional<eng::PostResult> answer;  // none: the kit never answers
    int lives, clue;                        // on entry (slot 2 of a one-player game)
    const char* message;
    int livesAfter, clueAfter;
    bool offeredAgain;
  };
  using R = eng::PostResult;
  const Case cases[] = {
      {"success gives a life", true, R::success, 4, 1, "successMessage", 5, 1, false},
      {"success with full lives gives a clue", true, R::success, 5, 1, "successMessage", 5, 2, false},
      {"failure", true, R::failure, 4, 1, "signInMessage", 4, 1, true},
      {"cancelled", true, R::cancelled, 4, 1, "signInMessage", 4, 1, true},
      {"no connection", false, R::success, 4, 1, "noInternetMessage", 4, 1, true},
      {"a kit that never answers", true, std::nullopt, 4, 1, "signInMessage", 4, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old harness is destroyed before the new one is built. Assigning alone would construct
    // the second while the first still lived. A fresh one also keeps the posts of one case out of
    // the count of the next.
    h.reset();
    h = std::make_unique<testing_support::Harness>();
    prepare(1, 12, 2, 1, [&](core::Gamedata& gd) {
      gd.lives[2] = c.lives;
      gd.clue[2] = c.clue;
      gd.score[2] = 0;
    });
    // Connection and answer are both scripted before the shop is entered, because the probe starts
    // with the entry and has answered 100 ms later.
    online(c.online);
    if (c.answer) {
      h->app().posting().scriptAnswer(*c.answer);
    } else {
      h->app().posting().scriptSilence();
    }
    h->enter("shopRound");
    h->advance(100);  // the probe has answered
    ASSERT_TRUE(shown("tweetButton"));
    ASSERT_TRUE(h->tap("tweetButton"));
    EXPECT_TRUE(shown("tweetCover"));
    // A scripted answer is handled within 200 ms. A silent kit is waited for much longer, and by
    // 30100 ms the shop has given up and shows the same message as for a failure.
    h->advance(c.answer ? 200 : 30100);
    EXPECT_TRUE(shown(c.message));
    EXPECT_FALSE(shown("connectingMessage"));
    auto gd = gamedata();
    EXPECT_EQ(gd.lives[2], c.livesAfter);
    EXPECT_EQ(gd.clue[2], c.clueAfter);
    // inPlay is set only when a reward was really given, so a failed, cancelled or unanswered
    // tweet leaves it false.
    EXPECT_EQ(gd.inPlay, c.livesAfter != c.lives || c.clueAfter != c.clue);
    EXPECT_EQ(gd.shopLife[2], 1) << "the reward leaves the stock alone";
    h->advance(3100);
    EXPECT_FALSE(shown("messagePlaque"));
    EXPECT_EQ(shown("tweetCover"), !c.offeredAgain) << "a successful tweet is spent for the visit";
    if (c.livesAfter > c.lives) {
      EXPECT_TRUE(core::GUI()->livesHeart[c.livesAfter]->isVisible);
    }
    if (c.clueAfter > c.clue) {
      const auto& token = core::GUI()->clueToken[c.clueAfter];
      EXPECT_TRUE(token->isVisible);
      EXPECT_DOUBLE_EQ(token->alpha, 1);
    }
    // Without a connection the kit is never asked. With one, each case posts exactly once, even
    // when no answer comes.
    EXPECT_EQ(h->app().posting().posts().size(), c.online ? 1u : 0u);
  }
}

TEST_F(ShopRound, ATweetBeforeTheProbeHasAnsweredWaitsForIt) {
  prepare(1, 5, 3, 1, [](core::Gamedata& gd) { gd.lives[3] = 2; });
  // The silence must be set before the entry, which starts the probe. The tweet then stays at the
  // connecting message, still there at 3800 ms, until the time-out counts as no connection.
  h->app().net().scripted()->setProbeSilent(true);
  h->enter("shopRound");
  EXPECT_EQ(h->scene(), "shopRound") << "the entry does not wait for the probe";
  ASSERT_TRUE(h->tap("tweetButton"));
  h->advance(3800);
  EXPECT_TRUE(shown("connectingMessage"));
  h->advance(400);  // the probe's 4000 ms time-out: offline
  EXPECT_TRUE(shown("noInternetMessage"));
}

TEST_F(ShopRound, APostStillRunningWhenTheShopIsLeftIsDropped) {
  prepare(1, 5, 2, 1, [](core::Gamedata& gd) { gd.lives[2] = 2; });
  online();
  h->app().posting().scriptSilence();
  h->stubScene("levelScreen");
  h->enter("shopRound");
  h->advance(100);
  ASSERT_TRUE(h->tap("tweetButton"));
  ASSERT_TRUE(h->tap("shopdoor"));
  h->advance(1200);
  ASSERT_EQ(h->scene(), "levelScreen");
  EXPECT_FALSE(h->app().posting().busy()) << "the kit is released with the shop";
  // 31000 ms runs past the point where a silent post would have been given up, so a late result
  // could still have changed the lives; they stay at 2.
  h->advance(31000);
  EXPECT_EQ(gamedata().lives[2], 2);
}

TEST_F(ShopRound, ALifeWonByTheTweetDarkensTheLifeButtonOnceItsHeartIsIn) {
  // With $200,000 a life and a pass are both affordable, so when the life button goes dark at the
  // end it is the full count of 5 that does it, while the pass button stays lit.
  prepare(3, 13, 2, 1, [](core::Gamedata& gd) {
    gd.lives[2] = 4;
    gd.score[2] = 200000;
  });
  online();
  h->app().posting().scriptAnswer(eng::PostResult::success);
  h->enter("shopRound");
  h->advance(100);
  ASSERT_TRUE(shown("buyLife"));
  ASSERT_TRUE(h->tap("tweetButton"));
  h->advance(200);
  EXPECT_EQ(gamedata().lives[2], 5);
  EXPECT_TRUE(shown("buyLife")) << "until the heart has faded in";
  // A purchase in that moment finds the count full and buys nothing.
  ASSERT_TRUE(h->tap("buyLife"));
  EXPECT_EQ(gamedata().score[2], 200000);
  EXPECT_EQ(gamedata().lives[2], 5);
  h->advance(2600);
  EXPECT_FALSE(shown("buyLife"));
  EXPECT_TRUE(shown("buyPass"));
}
