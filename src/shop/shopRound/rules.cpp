/*
 * Answers the shop scene's questions from the values passed in and keeps no state beyond constant
 * tables. A level gives a shop number, which then picks prices and, with the difficulty, the
 * ticket's game and its picture. Counts narrow the stock through visitStock, and checkCash narrows
 * it again by money. tweetReward decides both the offer and the marquee phrase, so the two agree
 * when given the same counts. A top-up therefore has to come before these calls.
 */
#include "shop/shopRound/rules.h"

#include <algorithm>

namespace shop {

// Difficulty 3 shifts the later shops by one level: level 10 gives shop 2 there but 0 elsewhere,
// and level 9 the reverse.
int shopNumber(int difficultyLevel, int level) {
  const bool vegas = difficultyLevel == 3;
  if (level == 5) return 1;
  if (level == (vegas ? 10 : 9)) return 2;
  if (level == (vegas ? 13 : 12)) return 3;
  return 0;
}

int shopLevel(int difficultyLevel, int shop) {
  const bool vegas = difficultyLevel == 3;
  return shop <= 1 ? 5 : shop == 2 ? (vegas ? 10 : 9) : (vegas ? 13 : 12);
}

Prices pricesOf(int shop) {
  switch (shop) {
    case 1:
      return {.life = 40000, .pass = 30000, .ticket = 25000};
    case 2:
      return {.life = 60000, .pass = 50000, .ticket = 40000};
    case 3:
      return {.life = 100000, .pass = 80000, .ticket = 20000};
    default:
      // Prices of zero would pass checkCash with no money at all, so the scene turns shop 0 into 1
      // before asking.
      return {};
  }
}

namespace {
// Clamping keeps the table lookups in bounds: difficulty 0 reads the first row, 7 the last.
int pyramidIndex(int d) { return std::clamp(d, 1, 3) - 1; }
int shopIndex(int s) { return std::clamp(s, 1, 3) - 1; }
}  // namespace

std::string gameOf(int difficultyLevel, int shop) {
  // Rows are difficulties and columns are shops, in the same order as the pictures table;
  // difficulty 2 with shop 3 gives "egyptMaze".
  static const char* const games[3][3] = {{"monkeyRound", "bugRound", "riverRound"},
                                          {"camel", "pacMark", "egyptMaze"},
                                          {"fruitMachine", "scratchCard", "cardsRound"}};
  return games[pyramidIndex(difficultyLevel)][shopIndex(shop)];
}

Picture counterPicture(int difficultyLevel, int shop) {
  static const Picture pictures[3][3] = {
      {{"images/monkey.png", 160, 132}, {"images/chamele.png", 145, 134}, {"images/frog.png", 160, 134}},
      {{"images/camel7.png", 157, 115}, {"images/pacGamble.png", 267, 134}, {"images/mazeGamble.png", 94, 134}},
      {{"images/slotMachine.png", 101, 134}, {"images/scratchCard.png", 131, 134}, {"images/cards.png", 160, 134}}};
  return pictures[pyramidIndex(difficultyLevel)][shopIndex(shop)];
}

CounterLayout counterLayout(int difficultyLevel) {
  switch (pyramidIndex(difficultyLevel)) {
    case 0:
      return {.game = {-180, 80}, .lifeTag = {230, 140}, .lifeButton = {220, 198}, .passTag = {230, 18},
              .passButton = {220, 70}, .ticketTag = {-180, 168}, .ticketButton = {-180, 220}, .tweet = {16, 220},
              .orSign = {98, 200}};
    case 1:
      return {.game = {30, 80}, .lifeTag = {-210, 100}, .lifeButton = {-210, 160}, .passTag = {270, 100},
              .passButton = {270, 160}, .ticketTag = {30, 156}, .ticketButton = {30, 210}, .tweet = {-180, 234},
              .orSign = {-250, 220}};
    default:
      return {.game = {-3, 16}, .lifeTag = {-250, -50}, .lifeButton = {-250, 10}, .passTag = {250, -50},
              .passButton = {260, 10}, .ticketTag = {-3, -70}, .ticketButton = {-3, 110}, .tweet = {-230, 80},
              .orSign = {-300, 84}};
  }
}

bool topsUp(int slot, int startingPlayers) { return slot == 1 && startingPlayers == 1; }

// The old counts don't matter. With lives and clues at their caps tweetReward gives none, so no
// tweet is offered after a top-up.
Counts toppedUp(const Counts&) {
  return {.lives = core::kLivesCap, .Pass = core::kPassCap, .clue = core::kClueCap, .timeRewind = core::kTimeCap};
}

Stock visitStock(bool shopLife, bool shopPass, bool shopCard, const Counts& c) {
  return {.life = shopLife && c.lives < core::kLivesCap, .pass = shopPass && c.Pass < core::kPassCap, .ticket = shopCard};
}

Stock checkCash(const Stock& stock, const Counts& c, core::Money money, const Prices& p) {
  // Counts may have grown since the stock was taken, for instance by a tweeted life, so the caps
  // are applied again. Money equal to the price is enough.
  const Stock s = visitStock(stock.life, stock.pass, stock.ticket, c);
  return {.life = s.life && money >= p.life, .pass = s.pass && money >= p.pass, .ticket = s.ticket && money >= p.ticket};
}

Reward tweetReward(const Counts& c) {
  // Life comes first; a clue is given only once lives are full.
  if (c.lives < core::kLivesCap) return Reward::life;
  if (c.clue < core::kClueCap) return Reward::clue;
  return Reward::none;
}

bool tweetOffered(int startingPlayers, const Counts& c) {
  return startingPlayers == 1 && tweetReward(c) != Reward::none;
}

std::string marqueeText(int startingPlayers, const Counts& c) {
  if (startingPlayers == 1) {
    switch (tweetReward(c)) {
      case Reward::life:
        return "TWEET FOR A FREE LIFE TWEET FOR A FREE LIFE";
      case Reward::clue:
        return "TWEET FOR A FREE CLUE TWEET FOR A FREE CLUE";
      case Reward::none:
        break;
    }
  }
  return "WHY NOT TRY A GAMBLE? WHY NOT TRY A GAMBLE?";
}

std::string marqueeWindow(const std::string& text, int p) {
  // Raising p to 1 before subtracting keeps zero or a negative from wrapping to a huge unsigned
  // index.
  const size_t from = static_cast<size_t>(std::max(p, 1) - 1);
  return from < text.size() ? text.substr(from, kMarqueeWidth) : std::string();
}

int nextMarqueePosition(int p) { return p >= kMarqueeLast ? 2 : p + 1; }

// A price of 25000 takes 25 steps; a remainder below one step is dropped.
int countDownSteps(core::Money price) { return static_cast<int>(std::max<core::Money>(price, 0) / kCountStep); }

}  // namespace shop
