/*
 * Gives the treasure maps their fixed answers: which set a find fills, what a full set pays, how a
 * sum counts up and where sites, cards, row pieces and wheel pockets lie. It keeps no changing
 * state, so rewards and found pieces land in the purse or row the caller passes in. Sites, cards,
 * pockets, sets and row places count from 1; the table lookups check the range and throw before
 * they subtract 1.
 */
#include "board/maps/rules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace board::maps {

int setOf(int kind) {
  if (kind >= clueKind && kind <= chestKind) return kind;
  if (kind == chest2Kind) return chestKind;
  return 0;
}

std::optional<core::Token> tokenOf(int set) {
  switch (set) {
    case clueKind: return core::Token::clue;
    case heartKind: return core::Token::life;
    case passKind: return core::Token::pass;
    case timeKind: return core::Token::time;
    default: return std::nullopt;
  }
}

int tokenCap(int set) {
  const auto t = tokenOf(set);
  return t ? core::tokenCap(*t) : 0;
}

// The min holds the returned count at the cap even if the purse has more. A set without a token
// leaves the purse alone and returns 0.
int awardToken(Purse& p, int set) {
  const auto t = tokenOf(set);
  if (!t) return 0;
  core::awardToken(p, *t);
  return std::min(core::tokenCount(p, *t), core::tokenCap(*t));
}

// The reference points into the players' own data, so writing to the row changes what gets saved.
// Pass a set, not a raw kind: 6 throws here unless setOf has turned it into 5.
core::Row<bool, 3>& pickRow(core::Players& pl, int slot, int set) {
  switch (set) {
    case clueKind: return pl.mapCluePick[slot];
    case heartKind: return pl.mapHeartPick[slot];
    case passKind: return pl.mapPassPick[slot];
    case timeKind: return pl.mapTimePick[slot];
    case chestKind: return pl.mapChestPick[slot];
    default: throw std::out_of_range("no set " + std::to_string(set));
  }
}

int foundCount(const core::Row<bool, 3>& row) {
  int n = 0;
  for (bool b : row) n += b ? 1 : 0;
  return n;
}

// Rows fill from entry 1 without gaps, so the count also gives the next place: with two pieces
// found, entry 3 is set and 3 returned.
int addPiece(core::Row<bool, 3>& row) {
  const int n = foundCount(row);
  if (n >= 3) return 0;
  row[n + 1] = true;
  return n + 1;
}

std::array<int, 3> chestPrizes(std::mt19937& random) {
  std::array<int, 3> prizeIn{0, 0, 0};
  std::uniform_int_distribution<int> chest(1, 3);
  for (int prize = 1; prize <= 3; ++prize) {
    // 0 marks an empty chest, so a draw that hits a filled one is repeated. Prizes 1, 2 and 3
    // landing in chests 2, 3 and 1 give {3, 1, 2}.
    int c = chest(random);
    while (prizeIn[c - 1] != 0) c = chest(random);
    prizeIn[c - 1] = prize;
  }
  return prizeIn;
}

Money prizeAmount(int prize) {
  switch (prize) {
    case 1: return 10000;
    case 2: return 25000;
    case 3: return 50000;
    default: return 0;
  }
}

// In each fixed plan steps x 500 is the amount and steps x interval is 3000: $25,000 takes 50
// steps of 60 ms.
CountUp countUpPlan(Money amount) {
  switch (amount) {
    case 10000: return {20, 150};
    case 25000: return {50, 60};
    case 50000: return {100, 30};
    case 75000: return {150, 20};
    default: {
      // Not a prize of the maps: the same $500 steps over the same 3000 ms.
      const int steps = static_cast<int>(amount / kCountStep);
      return {steps, steps > 0 ? 3000.0 / steps : 0};
    }
  }
}

const DigSite& digSite(int site) {
  // The order is the site number that players->hole is indexed by, so moving an entry would move
  // holes already dug.
  static const DigSite sites[kSites] = {
      {{10, -60}, {-15, -100}, 100, 110}, {{48, 8}, {58, -2}, 80, 70},       {{190, -22}, {170, -60}, 100, 100},
      {{218, 46}, {218, 36}, 80, 70},     {{110, 65}, {80, 70}, 100, 50},    {{190, 134}, {200, 118}, 100, 60},
      {{118, 190}, {138, 225}, 80, 90},   {{58, 158}, {83, 137}, 70, 70},    {{2, 134}, {-17, 109}, 70, 80},
      {{-30, 192}, {-8, 212}, 80, 80},    {{-90, 170}, {-100, 148}, 80, 70}, {{-188, 152}, {-208, 132}, 70, 80},
      {{-153, 62}, {-134, 34}, 66, 80},   {{-218, 40}, {-216, 10}, 60, 80},  {{-44, 14}, {-50, 4}, 70, 70},
  };
  if (site < 1 || site > kSites) throw std::out_of_range("no dig site " + std::to_string(site));
  return sites[site - 1];
}

eng::Vec2 cardCentre(int card, double w, double h) {
  if (card < 1 || card > kCards) throw std::out_of_range("no card " + std::to_string(card));
  // Rounds card / 6 up to get the row: card 8 gives r = 13 / 6 = 2 and c = 8 - 6 = 2.
  const int r = (card + 5) / 6, c = card - 6 * (r - 1);
  return {w / 2 - 310 + 120 * (c - 1), h / 2 - 70 + 130 * (r - 1)};
}

eng::Vec2 rowSlot(int set, int k) {
  static const double xs[kSets][3] = {
      {-334, -284, -234}, {-166, -111, -57}, {0, 44, 88}, {131, 164, 197}, {243, 295, 346}};
  if (set < 1 || set > kSets || k < 1 || k > 3) throw std::out_of_range("no row slot");
  return {xs[set - 1][k - 1], set == clueKind ? -214.0 : -212.0};
}

eng::Vec2 vegasRowSlot(int set, int k) {
  // From the top: dollar, heart, clue, time, pass.
  static const double ys[kSets] = {29, -56, 199, 114, -141};  // clue, heart, pass, time, dollar
  if (set < 1 || set > kSets || k < 1 || k > 3) throw std::out_of_range("no row slot");
  return {140.0 + 75 * (k - 1), ys[set - 1]};
}

int pocketKind(int pocket) {
  static const int kinds[kPockets] = {heartKind, clueKind, timeKind, chestKind, passKind,
                                      heartKind, clueKind, timeKind, chestKind, passKind,
                                      heartKind, clueKind, timeKind, chestKind, passKind};
  if (pocket < 1 || pocket > kPockets) throw std::out_of_range("no pocket " + std::to_string(pocket));
  return kinds[pocket - 1];
}

Money pocketValue(int pocket) {
  static const Money values[kPockets] = {10000, 25000, 50000, 75000, 10000, 25000, 50000, 75000,
                                         10000, 25000, 50000, 75000, 10000, 25000, 50000};
  if (pocket < 1 || pocket > kPockets) throw std::out_of_range("no pocket " + std::to_string(pocket));
  return values[pocket - 1];
}

double trayAngle(double degrees) { return (degrees - 84) * 3.14159265358979323846 / 180; }

eng::Vec2 trayCircle(eng::Vec2 centre, double a, int pocket) {
  const double t = a + (pocket - 1) * kPocketSpacing;
  return {centre.x + kTrayRadius * std::cos(t), centre.y + kTrayRadius * std::sin(t)};
}

// Squared distances sort like real ones, so no root is needed. On a tie the lower pocket number
// stays.
int nearestPocket(eng::Vec2 centre, double a, eng::Vec2 p) {
  int best = 1;
  double bestD = 1e300;
  for (int i = 1; i <= kPockets; ++i) {
    const eng::Vec2 c = trayCircle(centre, a, i);
    const double d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace board::maps
