// The higher-or-lower cards on the virtual clock: runs that end by a wrong guess before and after
// each milestone, a run through the jackpot whose star bursts keep their own stars, and the clue.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/jackpot.h"
#include "engine/display/image.h"
#include "shop_visit.h"

using shop_test::ShopVisit;

namespace {

class CardsGame : public ::testing::Test, public ShopVisit {
 protected:
  void start(int clues = 1, int lives = 3, int times = 1) {
    prepare(3, 13, 2, 1, [&](core::Gamedata& gd) {
      gd.score[2] = 40000;
      gd.clue[2] = clues;
      gd.lives[2] = lives;
      gd.timeRewind[2] = times;
      gd.shopCard[2] = 0;
    });
    h->stubScene("shopRound");
    h->enter("cardsRound");
    h->advance(5400);  // the first card has turned
  }
  // The rank of card n, read from its face picture.
  int rank(int n) {
    auto face = h->app().stage().findAs<eng::Image>("face" + std::to_string(n));
    std::string p = face->path();
    p = p.substr(0, p.size() - 4);
    size_t i = p.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(p[i - 1]))) --i;
    return std::stoi(p.substr(i));
  }
  bool canBeWrong(int n) { return rank(n) != rank(n - 1) && rank(n) != 1 && rank(n - 1) != 1; }
  // Presses for card n: the right way, or the wrong way when one exists.
  void guess(int n, bool right) {
    const bool up = rank(n) > rank(n - 1);
    const bool higher = right ? up : !up;
    const std::string plain = higher ? "highButton" : "lowButton";
    ASSERT_TRUE(h->tap(shown(plain) ? plain : (higher ? "highlightButton" : "lowlightButton")));
    h->advance(1100);  // the turn, and a milestone card's slide
  }
  // Stars out of their set (a star fading out is still out until its set is put away).
  int starsOut() {
    int n = 0;
    std::function<void(const eng::Group&)> walk = [&](const eng::Group& g) {
      for (const auto& c : g.children()) {
        if (c->name.rfind("winStar", 0) == 0 && c->isVisible) ++n;
        if (auto sub = std::dynamic_pointer_cast<eng::Group>(c)) walk(*sub);
      }
    };
    walk(h->app().stage());
    return n;
  }
};

}  // namespace

TEST_F(CardsGame, AWrongGuessPaysTheHighestMilestoneReachedBeforeIt) {
  struct Case {
    int from;  // the wrong guess: the first card from here on where one can be wrong
  };
  for (const Case& c : {Case{2}, Case{6}, Case{10}}) {
    h.reset();
    h = std::make_unique<testing_support::Harness>();
    start();
    int n = 2;
    for (; n <= 12; ++n) {
      if (n >= c.from && canBeWrong(n)) break;
      guess(n, true);
    }
    ASSERT_LE(n, 12) << "no card from " << c.from << " on can be guessed wrong";
    SCOPED_TRACE("wrong at card " + std::to_string(n));
    const int m = n > 9 ? 25 : n > 5 ? 10 : 1;
    guess(n, false);
    EXPECT_EQ(h->countAudio("play", "sounds/negativebeep.ogg"), 1u);
    EXPECT_FALSE(shown("clueButton"));
    const core::Money won = m == 1 ? 0 : m == 10 ? 10000 : 50000;
    const double leave = m == 1 ? 2000 : m == 10 ? 7000 : 11000;
    h->advance(leave);
    EXPECT_EQ(gamedata().score[2], 40000) << "nothing is saved before the end has paid";
    h->advance(400);
    auto gd = gamedata();
    EXPECT_EQ(gd.score[2], 40000 + won);
    EXPECT_EQ(gd.timeRewind[2], m > 1 ? 2 : 1);
    EXPECT_EQ(gd.clue[2], m == 25 ? 2 : 1);
    EXPECT_EQ(gd.lives[2], 3);
    EXPECT_EQ(gd.playerLevel[2], 13);
    EXPECT_FALSE(gd.trophy);
    h->advance(2000);
    EXPECT_EQ(h->scene(), "shopRound");
  }
}

TEST_F(CardsGame, TwelveRightGuessesWinTheJackpotAndEachBurstKeepsItsStars) {
  start(3, 5, 3);
  const int trophies = players().trophies[2][7];
  for (int n = 2; n <= 8; ++n) guess(n, true);
  // Cards 9 to 12 at once: the x50 burst comes well within 3 s of the x25 one.
  for (int n = 9; n <= 12; ++n) {
    const bool up = rank(n) > rank(n - 1);
    const std::string plain = up ? "highButton" : "lowButton";
    ASSERT_TRUE(h->tap(shown(plain) ? plain : (up ? "highlightButton" : "lowlightButton")));
    h->advance(n == 9 ? 850 : 350);
    if (n == 9) {
      EXPECT_TRUE(shown("tick2"));
      EXPECT_EQ(starsOut(), 10) << "the x25 burst";
    }
  }
  EXPECT_TRUE(shown("tick3"));
  EXPECT_EQ(starsOut(), 20) << "both bursts are out, each with its own ten stars";
  EXPECT_TRUE(core::jackpot::loaded());
  EXPECT_EQ(players().trophies[2][7], trophies + 1) << "the trophy is saved at the jackpot";
  h->advance(1500);  // past 3000 ms after the x25 burst: only its own stars are put away
  EXPECT_EQ(starsOut(), 10);
  h->advance(16600);
  auto gd = gamedata();
  EXPECT_EQ(gd.score[2], 40000 + 150000);
  EXPECT_EQ(gd.lives[2], 5) << "tokens stop at their caps";
  EXPECT_EQ(gd.clue[2], 3);
  EXPECT_EQ(gd.timeRewind[2], 3);
  EXPECT_TRUE(gd.trophy);
  h->advance(2100);
  EXPECT_EQ(h->scene(), "shopRound");
  EXPECT_FALSE(core::jackpot::loaded());
}

TEST_F(CardsGame, AClueShowsTheNextCardAndIsSpentForGood) {
  start(2);
  ASSERT_TRUE(shown("clueButton"));
  EXPECT_FALSE(core::GUI()->cluesLocked->isVisible);
  EXPECT_TRUE(core::GUI()->timeLocked->isVisible);
  ASSERT_TRUE(h->tap("clueButton"));
  EXPECT_TRUE(h->find("face2")->isVisible) << "the next card shows through its back";
  EXPECT_FALSE(core::GUI()->clueToken[2]->isVisible);
  EXPECT_EQ(h->countAudio("play", "sounds/pass.ogg"), 1u);
  // A guess pressed during the flight ends it; the button comes back while a clue is left.
  guess(2, true);
  EXPECT_TRUE(shown("clueButton"));
  // No clue left: no button, and no lock over the empty place.
  h.reset();
  h = std::make_unique<testing_support::Harness>();
  start(0);
  EXPECT_FALSE(shown("clueButton"));
  EXPECT_FALSE(core::GUI()->cluesLocked->isVisible);
}
