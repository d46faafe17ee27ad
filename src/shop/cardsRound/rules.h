// The higher-or-lower cards' pure rules: the deal, the guess, the milestones and their rewards,
// and the places of the cards.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/tables/rows.h"
#include "engine/types.h"

namespace shop::cards {

inline constexpr int kCards = 12;

struct Card {
  int rank = 0;  // 1 to 13
  int suit = 0;  // 1 club, 2 heart, 3 spade, 4 diamond
  bool operator==(const Card&) const = default;
};
// "images/" + suit + rank + ".png" ("images/club1.png" .. "images/diamond13.png").
std::string facePicture(const Card& c);

// Cards 1 to 12 in the order of play (index 0 unused). Each rank is drawn with `draw(1, 13)`; a
// rank equal to the card before's is drawn once more and the second draw kept; each suit with
// `draw(1, 4)`. A deal holding the same card twice is thrown away and dealt again.
using Deal = std::array<Card, kCards + 1>;
Deal deal(const std::function<int(int, int)>& draw);
bool holdsTwice(const Deal& d);

// The guess on a card against the one before it: right when the rank goes the way pressed, when
// the ranks are equal, or when either card is an ace (rank 1).
bool guessRight(bool higher, int previousRank, int rank);

// The multiplier a right guess on card n reaches (10 on card 5, 25 on card 9, 50 on card 12),
// 0 for the other cards.
int milestoneAt(int card);
// The milestones' order, 1 to 3, of a multiplier (10, 25, 50); 0 for none.
int milestoneIndex(int m);

// What the end pays for the highest milestone m reached (1: none): one more extra-time token from
// x10, clue from x25, life at x50; one panel per milestone reached, each paying 1000 x m.
struct Reward {
  int times = 0, clues = 0, lives = 0;
  int panels = 0;
  core::Money perPanel = 0;
  core::Money total() const { return panels * perPanel; }
};
Reward rewardFor(int m);
// From the end's start to the save: 2000 ms with nothing to pay, else until the last panel has paid.
double leaveAfterMs(int m);

// The place of card 1..12: three rows of five, four and three, bottom to top.
eng::Vec2 cardPlace(int card, double w, double h);

}  // namespace shop::cards
