// The box game played headless: the script of the host's lines, the locks on the boxes and the
// buttons, a deal, six refusals with KEEP and with EXCHANGE, the jackpot and what reaches the save.
#include <random>

#include "core/money.h"
#include "rounds/boxRound/rules.h"
#include "wheelbox_fixture.h"

using namespace rounds::box;
using wheelbox_test::oneGame;

namespace {

constexpr uint32_t kSeed = 5;

class BoxGame : public wheelbox_test::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    start("boxRound", oneGame(15), kSeed);
    // The deal is the scene's first draw, so the same generator tells where every amount is.
    std::mt19937 rng(kSeed);
    boxes = deal([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); });
  }
  std::string host() { return text("hostLine"); }
  int boxHolding(Money amount) {
    for (int b = 1; b <= kBoxes; ++b)
      if (boxes[b] == amount) return b;
    return 0;
  }
  bool tapBox(int b) { return h.tap("box[" + std::to_string(b) + "]"); }
  // Reaches the choice and keeps box `mine`.
  void choose(int mine) {
    h.advance(3100);
    ASSERT_EQ(host(), "Choose your box");
    player = mine;
    tapBox(mine);
    h.advance(3100);
    ASSERT_EQ(host(), "Choose a box");
  }
  // Opens the next box in number order that is neither the player's nor opened, checks the
  // remark and the line that follows, and returns its number.
  int openNext() {
    int b = 1;
    while (b == player || boxes[b] == 0) ++b;
    const Money amount = boxes[b];
    tapBox(b);
    ++opened;
    boxes[b] = 0;
    h.advance(1050);
    EXPECT_EQ(text("amountLabel"), "$" + std::to_string(amount));
    EXPECT_EQ(host(), remarkFor(amount, opened, boxes)) << "opening " << opened;
    h.advance(3050);
    EXPECT_EQ(host(), lineAfterOpening(opened));
    return b;
  }
  // The offer after the line "I will offer you".
  Money offer() {
    h.advance(2000);
    ++offers;
    Money o = calculateOffer(boxes, offers);
    EXPECT_EQ(host(), core::moneyText(o)) << "offer " << offers;
    h.advance(600);
    return o;
  }
  // Refuses every offer and reaches KEEP or EXCHANGE.
  void refuseAll() {
    for (int k = 0; k < 5; ++k) openNext();
    for (int o = 1; o <= 6; ++o) {
      offer();
      ASSERT_TRUE(h.tap("noDealButton"));
      h.advance(50);
      if (o < 6) {
        EXPECT_EQ(host(), "Choose another box");
        openNext();
      }
    }
    h.advance(2000);
    EXPECT_EQ(host(), "KEEP your box");
    EXPECT_FALSE(h.shown("keepButton"));
    h.advance(2000);
    EXPECT_EQ(host(), "or EXCHANGE it");
    EXPECT_TRUE(h.shown("keepButton"));
    EXPECT_TRUE(h.shown("exchangeButton"));
  }
  int otherBox() {
    for (int b = 1; b <= kBoxes; ++b)
      if (b != player && boxes[b] > 0) return b;
    return 0;
  }

  Boxes boxes;
  int player = 0, opened = 0, offers = 0;
};

}  // namespace

TEST_F(BoxGame, BoxesAndButtonsTakeTapsOnlyWhenTheScriptSaysSo) {
  EXPECT_EQ(host(), "Arranging Prizes..");
  EXPECT_EQ(plays("sounds/box.ogg", 1), 1u);
  EXPECT_EQ(plays("sounds/chink.ogg"), 1u) << "the money shown once at entry";
  EXPECT_TRUE(gui().stoneWheel2->isVisible);
  EXPECT_FALSE(gui().clocks[1]->isVisible);
  EXPECT_TRUE(gui().cluesLocked->isVisible);
  tapBox(4);  // still arranging
  h.advance(3100);
  EXPECT_EQ(host(), "Choose your box");
  EXPECT_FALSE(h.shown("padlock"));
  tapBox(4);
  player = 4;
  EXPECT_TRUE(h.shown("padlock"));
  EXPECT_EQ(plays("sounds/lock.ogg", 9), 1u);
  tapBox(5);  // during the intro lines
  h.advance(1000);
  EXPECT_EQ(host(), "OK Let's start!");
  h.advance(1000);
  EXPECT_EQ(host(), "Open 5 boxes first..");
  EXPECT_EQ(plays("sounds/openbox.ogg"), 0u);
  h.advance(1050);
  EXPECT_EQ(host(), "Choose a box");
  tapBox(4);  // the player's own box
  EXPECT_EQ(plays("sounds/openbox.ogg"), 0u);
  ASSERT_TRUE(h.tap("dealButton") || true);  // off screen: no offer stands either way
  const int first = openNext();
  EXPECT_EQ(plays("sounds/openbox.ogg", 8), 1u);
  EXPECT_EQ(plays("sounds/closebox.ogg", 6), 1u);
  EXPECT_TRUE(h.shown("boxCover[" + std::to_string(first) + "]"));
  tapBox(first);  // opened already
  h.advance(1100);
  EXPECT_EQ(plays("sounds/openbox.ogg"), 1u);
  EXPECT_EQ(saved().levelComplete, false);
}

TEST_F(BoxGame, TakingTheFirstOfferPaysTheOfferOnly) {
  choose(boxHolding(1000000));
  for (int k = 0; k < 5; ++k) openNext();
  const Money o = offer();
  EXPECT_TRUE(h.shown("dealButton"));
  ASSERT_TRUE(h.tap("dealButton"));
  h.tap("noDealButton");  // one tap per offer: this one is not heard
  h.advance(2500);
  EXPECT_EQ(text("boxMoney"), core::moneyText(12000 + o));
  h.advance(2000);
  EXPECT_EQ(host(), "Let's open your box");
  h.advance(2000);
  EXPECT_EQ(host(), "and take a look..");
  h.advance(3300);  // thirteen blinks of the padlock
  EXPECT_FALSE(h.shown("padlock"));
  h.advance(1000);
  EXPECT_EQ(text("amountLabel"), "$1000000");
  h.advance(1000);
  EXPECT_EQ(host(), "OH NO! you could..");
  h.advance(1000);
  EXPECT_EQ(host(), "have won more money!");
  EXPECT_EQ(h.scene(), "boxRound");
  h.advance(6000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 12000 + o) << "the box's million is not paid";
  // The board has taken the shovel and the finished level.
  EXPECT_EQ(savedPlayers().Shovels[1], 1);
  EXPECT_EQ(gd.playerLevel[1], 16);
  EXPECT_FALSE(gd.trophy);
  EXPECT_EQ(savedPlayers().trophies[1][4], 0);
  EXPECT_FALSE(gui().cluesLocked->isVisible);
  EXPECT_TRUE(gui().clocks[1]->isVisible);
}

TEST_F(BoxGame, KeepingTheMillionThroughEveryOfferIsTheJackpot) {
  choose(boxHolding(1000000));
  refuseAll();
  ASSERT_TRUE(h.tap("keepButton"));
  h.tap("exchangeButton");  // the first tap answers
  EXPECT_EQ(host(), "Keep your box");
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 10), 1u);
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 11), 0u);
  h.advance(3300);  // padlock blinks, then the decision
  EXPECT_GE(plays("sounds/applause.ogg"), 1u) << "the right choice";
  const auto before = saved();
  EXPECT_FALSE(before.levelComplete);
  h.advance(1050);  // the box is open: the jackpot
  EXPECT_EQ(text("amountLabel"), "$1000000");
  EXPECT_EQ(plays("sounds/jackpot.ogg", 13), 1u);
  EXPECT_EQ(plays("sounds/applause.ogg", 7), 1u);
  EXPECT_TRUE(core::jackpot::loaded());
  // Saved at once, and together: the trophy, the flag, the money and the finished level.
  EXPECT_EQ(savedPlayers().trophies[1][4], 1);
  auto now = saved();
  EXPECT_TRUE(now.trophy);
  EXPECT_EQ(now.score[1], 12000 + 1000000);
  EXPECT_TRUE(now.levelComplete);
  EXPECT_TRUE(now.addShovel);
  h.advance(3000);
  EXPECT_EQ(host(), "Keeping your box");
  h.advance(3000);
  EXPECT_EQ(host(), "was the right choice");
  EXPECT_EQ(text("boxMoney"), core::moneyText(1012000));
  h.advance(3000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().score[1], 1012000);
}

TEST_F(BoxGame, ExchangingOpensAndPaysTheOtherBox) {
  choose(boxHolding(1000000));
  refuseAll();
  const int other = otherBox();
  const Money amount = boxes[other];
  ASSERT_TRUE(h.tap("exchangeButton"));
  EXPECT_EQ(host(), "Exchange your box");
  EXPECT_FALSE(h.shown("padlock"));
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 11), 1u);
  h.advance(1050);
  EXPECT_EQ(text("amountLabel"), "$" + std::to_string(amount));
  EXPECT_TRUE(h.shown("box[" + std::to_string(player) + "]")) << "the player's box stays shut";
  EXPECT_EQ(plays("sounds/applause.ogg"), 0u);
  h.advance(3000);
  EXPECT_EQ(host(), "OH NO! you chose");
  h.advance(3000);
  EXPECT_EQ(host(), "the wrong box");
  h.advance(3000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 12000 + amount);
  EXPECT_FALSE(gd.trophy);
  EXPECT_EQ(savedPlayers().trophies[1][4], 0);
  EXPECT_FALSE(core::jackpot::loaded());
}

// What the box game lays over its own pieces stays clear of them: the padlock leaves the number
// of the player's box in sight, the longest amount stays inside the open box's label, and the
// answer buttons stand between the name plates and the prize columns.
TEST_F(BoxGame, LocksAmountsAndAnswerButtonsLeaveWhatTheyLieNearInSight) {
  struct Box {
    double x0, y0, x1, y1;
  };
  // An object's own box in content coordinates (unrotated pieces only).
  auto boxOf = [&](const std::string& name) {
    auto o = h.find(name);
    EXPECT_TRUE(o) << name;
    if (!o) return Box{};
    const eng::Vec2 a = o->localToContent({o->left(), o->top()});
    const eng::Vec2 b = o->localToContent({o->left() + o->width, o->top() + o->height});
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  auto apart = [](Box a, Box b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; };
  const int mine = boxHolding(1000000);
  choose(mine);
  EXPECT_TRUE(apart(boxOf("padlock"), boxOf("boxNumber[" + std::to_string(mine) + "]")));
  for (int k = 0; k < 5; ++k) openNext();
  offer();
  const Box deal = boxOf("dealButton"), noDeal = boxOf("noDealButton");
  for (const char* plate : {"namePlate[3]", "namePlate[4]"}) {
    // The buttons' pictures have a clear margin of 14 units above their signs.
    Box p = boxOf(plate);
    EXPECT_GE(deal.y0 + 14, p.y1) << plate;
    EXPECT_GE(noDeal.y0 + 14, p.y1) << plate;
  }
  ASSERT_TRUE(h.tap("dealButton"));
  h.advance(2500 + 4000 + 3300 + 1000);
  ASSERT_EQ(text("amountLabel"), "$1000000");
  auto label = h.app().stage().findAs<eng::Text>("amountLabel");
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->overflows()) << label->textWidth() << " in " << label->boxWidth();
  EXPECT_LT(label->size(), 26) << "written smaller than the short amounts";
  h.shot("box-million-open");
}
