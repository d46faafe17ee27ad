/*
 * Deals twelve cards, judges each guess against the card before, and turns the multiplier reached
 * into a reward, a waiting time and screen places. Nothing is kept between calls, and chance comes
 * in only through `draw`. rewardFor() and leaveAfterMs() both pick their case through
 * milestoneIndex(), so an unknown multiplier pays nothing and waits 2000 ms.
 */
#include "shop/cardsRound/rules.h"

#include <algorithm>

namespace shop::cards {

std::string facePicture(const Card& c) {
  static const char* const suits[] = {"club", "heart", "spade", "diamond"};
  return std::string("images/") + suits[std::clamp(c.suit, 1, 4) - 1] + std::to_string(c.rank) + ".png";
}

bool holdsTwice(const Deal& d) {
  for (int i = 1; i <= kCards; ++i)
    for (int j = i + 1; j <= kCards; ++j)
      if (d[i] == d[j]) return true;
  return false;
}

Deal deal(const std::function<int(int, int)>& draw) {
  Deal d{};
  do {
    for (int n = 1; n <= kCards; ++n) {
      int rank = draw(1, 13);
      if (n > 1 && rank == d[n - 1].rank) rank = draw(1, 13);
      // The suit is drawn after any second rank draw, so a redraw shifts the whole sequence taken
      // from `draw`.
      d[n] = {.rank = std::clamp(rank, 1, 13), .suit = std::clamp(draw(1, 4), 1, 4)};
    }
  } while (holdsTwice(d));
  return d;
}

bool guessRight(bool higher, int previousRank, int rank) {
  if (rank == previousRank || rank == 1 || previousRank == 1) return true;
  return higher ? rank > previousRank : rank < previousRank;
}

int milestoneAt(int card) { return card == 5 ? 10 : card == 9 ? 25 : card == 12 ? 50 : 0; }

int milestoneIndex(int m) { return m == 10 ? 1 : m == 25 ? 2 : m == 50 ? 3 : 0; }

Reward rewardFor(int m) {
  const int k = milestoneIndex(m);
  if (k == 0) return {};
  // For m = 25, k is 2: one time token, one clue, no life, and two panels of 25000, 50000 in
  // total.
  return {.times = 1, .clues = k >= 2 ? 1 : 0, .lives = k >= 3 ? 1 : 0, .panels = k, .perPanel = 1000 * core::Money(m)};
}

double leaveAfterMs(int m) {
  switch (milestoneIndex(m)) {
    case 1:
      return 7000;
    case 2:
      return 11000;
    case 3:
      return 17000;
    default:
      return 2000;
  }
}

eng::Vec2 cardPlace(int card, double w, double h) {
  card = std::clamp(card, 1, kCards);
  if (card <= 5) return {(0.2 + 0.1 * (card - 1)) * w, 0.7 * h};
  if (card <= 9) return {(0.3 + 0.1 * (card - 6)) * w, 0.5 * h};
  return {(0.4 + 0.1 * (card - 10)) * w, 0.3 * h};
}

}  // namespace shop::cards
