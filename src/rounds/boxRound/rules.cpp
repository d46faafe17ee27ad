/*
 * Supplies the box game's amounts, offers and host lines as functions that keep no game state; the
 * scene owns the board and passes it in. A board maps box numbers from 1 to amounts, and 0 marks
 * an opened box, so the kept box still counts as unopened. After an opening the scene zeroes the
 * box, asks for the remark, then for the next line, which decides whether an offer follows.
 */
#include "rounds/boxRound/rules.h"

#include <algorithm>
#include <array>

namespace rounds::box {

// Amounts rise with their index, which starts at 1 and serves as the rank: it picks the plaque and
// the remark, and the last entry triggers the jackpot.
const core::Row<Money, kBoxes>& boxPrizes() {
  static const core::Row<Money, kBoxes> prizes{1000,  2000,  3000,   4000,   5000,   10000,
                                               50000, 75000, 100000, 250000, 500000, 1000000};
  return prizes;
}

int rankOf(Money amount) {
  const auto& p = boxPrizes();
  for (int r = 1; r <= kBoxes; ++r)
    if (p[r] == amount) return r;
  return 0;
}

// A box still at 0 is free, so a draw that hits a filled one is repeated. The loop ends only if
// random can reach every box number.
Boxes deal(const Random& random) {
  Boxes boxes(0);
  for (Money amount : boxPrizes()) {
    int b = random(1, kBoxes);
    while (boxes[b] != 0) b = random(1, kBoxes);
    boxes[b] = amount;
  }
  return boxes;
}

int unopenedCount(const Boxes& boxes) {
  return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](Money m) { return m > 0; }));
}

Money unopenedTotal(const Boxes& boxes) {
  Money s = 0;
  for (Money m : boxes) s += m;
  return s;
}

// Multiplying first and dividing once keeps the sum in integers and rounds down a single time.
// Offer 3 with 400,000 in 5 boxes: 400,000 * 5 / (5 * 17 * 1000) = 23, so 23,000.
Money calculateOffer(Money total, int n, int offerNumber) {
  // Each divisor as a fraction num / den: 4, 4, 17/5, 3, 9/5, 1.
  static constexpr std::array<std::array<Money, 2>, kOffers> divisor{{{4, 1}, {4, 1}, {17, 5}, {3, 1}, {9, 5}, {1, 1}}};
  if (n < 1) return 2000;
  const auto& d = divisor.at(static_cast<std::size_t>(std::clamp(offerNumber, 1, kOffers) - 1));
  // total / n / (num / den) / 1000 = total * den / (n * num * 1000), floored.
  Money thousands = (total * d[1]) / (static_cast<Money>(n) * d[0] * 1000);
  return 1000 * std::max<Money>(2, thousands);
}

Money calculateOffer(const Boxes& boxes, int offerNumber) {
  return calculateOffer(unopenedTotal(boxes), unopenedCount(boxes), offerNumber);
}

const char* boxRemark(int rank) {
  static constexpr std::array<const char*, kBoxes> remarks{
      "EXCELLENT!", "GREAT!",    "NICE!", "GOOD CHOICE", "NICE ONE",     "VERY GOOD",
      "NOT GOOD",   "BAD",       "VERY BAD!", "TERRIBLE!", "DEVASTATING!", "OH NO! THE JACKPOT!"};
  if (rank < 1 || rank > kBoxes) return "";
  return remarks[static_cast<std::size_t>(rank - 1)];
}

// The opened box must already be 0 in after, or its amount would count in R.
std::string remarkFor(Money amount, int opening, const Boxes& after) {
  const int rank = rankOf(amount);
  std::string remark = boxRemark(rank);
  const Money R = unopenedTotal(after);
  bool smallLeft = false;  // some unopened box holds $10,000 or less
  for (Money m : after)
    if (m > 0 && m <= 10000) smallLeft = true;

  // Every rule is tried in turn; a later match replaces an earlier one.
  if (R < 26000) {
    if (opening == 7) {
      if (amount == 10000) remark = "DEVASTATING!";
      if (amount == 5000) remark = "NOT SO GOOD";
    } else if (opening == 8 || opening == 9) {
      if (rank >= 5) remark = "OH DEAR";
      if (amount == 4000) remark = "WHO CARES?";
    } else if (opening == 10) {
      if (amount == 10000) remark = "TERRIBLE!";
      if (amount == 5000) remark = "OH DEAR";
      // Replaces the wording just set: 5000 opened with 14,000 left goes from OH DEAR to NOT YOUR
      // DAY!
      if (R < 15000) {
        if (amount == 5000) remark = "NOT YOUR DAY!";
        if (amount == 4000) remark = "BAD LUCK!";
      }
      if (R < 11000 && amount == 3000) remark = "NOT YOUR DAY!";
    }
  }
  if (opening == 6 && R < 151000) {
    if (amount == 75000) remark = "DEVASTATING!";
    if (amount == 50000 || amount == 10000) remark = "UNLUCKY!";
  }
  if (opening == 7 && R < 130000) {
    if (amount == 75000) remark = "DEVASTATING!";
    if (amount == 50000) remark = "UNLUCKY!";
  }
  if (!smallLeft) {
    if (opening == 7 || opening == 8) {
      if (amount == 50000) remark = "AMAZING!";
      if (amount == 75000) remark = "GOOD CHOICE!";
      if (amount == 100000) remark = "NOT TOO BAD";
      if (amount == 250000) remark = "BE CAREFUL!";
    } else if (opening == 9) {
      if (amount == 50000) remark = "AMAZING!";
      if (amount == 75000) remark = "GOOD CHOICE!";
    } else if (opening == 10) {
      if (amount == 50000) remark = "WELL DONE!";
      if (amount == 75000) remark = "GOOD CHOICE";
      // Two boxes are left by now; without the 1,000,000 they hold at most 750,000, so passing
      // this means the jackpot is still unopened.
      if (R > 849000) {
        if (amount == 100000) remark = "INCREDIBLE!";
        if (amount == 250000) remark = "I'M SPEECHLESS!!";
      }
    }
  }
  return remark;
}

// The scene compares the result with kOfferLine to start an offer, so openings 5 to 10 bring the
// six offers.
const char* lineAfterOpening(int opening) {
  switch (opening) {
    case 1: return "Open another box";
    case 2: return "And another box";
    case 3: return "Open a 4th box";
    case 4: return "And the last box";
    default: return kOfferLine;
  }
}

Lines dealOutcome(Money playerBox, Money offerTaken) {
  // A box equal to the offer counts as a good decision.
  if (playerBox > offerTaken) return {"OH NO! you could..", "have won more money!"};
  return {"GOOD DECISION", "WELL DONE!"};
}

Lines finalOutcome(bool exchanged, Money opened, Money other) {
  if (!rightChoice(opened, other)) return {"OH NO! you chose", "the wrong box"};
  if (exchanged) return {"Changing boxes", "was a good move!"};
  return {"Keeping your box", "was the right choice"};
}

}  // namespace rounds::box
