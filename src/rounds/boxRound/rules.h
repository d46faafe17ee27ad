// The box game's rules, apart from its display: the twelve amounts and their ranks, the deal,
// the host's offer, the host's remark on each amount revealed and the lines of each outcome.
#pragma once
#include <functional>
#include <string>

#include "core/tables/rows.h"

namespace rounds::box {

using core::Money;

inline constexpr int kBoxes = 12;
inline constexpr int kOffers = 6;

// `boxPrizes`, rising: an amount's rank is its place here, 1 to 12.
const core::Row<Money, kBoxes>& boxPrizes();
// The rank of an amount of the list; 0 for any other amount.
int rankOf(Money amount);

// The box contents: box number 1 to 12 holds its amount; an opened box holds 0.
using Boxes = core::Row<Money, kBoxes>;

// A whole number from lo to hi inclusive.
using Random = std::function<int(int lo, int hi)>;

// The deal: for each amount in rising order, box numbers are drawn from 1 to 12 until an empty
// box comes up, and the amount goes in. Every arrangement is equally likely.
Boxes deal(const Random& random);

// The unopened boxes (the player's box included) and their total.
int unopenedCount(const Boxes& boxes);
Money unopenedTotal(const Boxes& boxes);

// The offer `offerNumber` (1 to 6) for n unopened boxes holding `total` between them: the mean
// divided by the offer's divisor (4, 4, 3.4, 3, 1.8, 1), rounded down to whole thousands, never
// under $2,000. Worked in whole numbers, so that no rounding of 3.4 or 1.8 can shave a thousand.
Money calculateOffer(Money total, int n, int offerNumber);
// The offer for boxes as they stand.
Money calculateOffer(const Boxes& boxes, int offerNumber);

// `boxRemarks`: the host's remark for an amount's rank.
const char* boxRemark(int rank);

// The remark on revealing `amount` at opening `opening` (1 to 10, this one included), with
// `after` the contents once this box is emptied: the rank's remark, replaced by the rules for
// the late openings.
std::string remarkFor(Money amount, int opening, const Boxes& after);

// The host's line after an opening has closed: "Open another box" after the 1st and so on to
// "I will offer you" after the 5th and every later one.
const char* lineAfterOpening(int opening);
inline constexpr const char* kOfferLine = "I will offer you";

// The two lines of an ending.
struct Lines {
  const char* first;
  const char* second;
};
// After a deal: the player's box held more than the offer taken, or not.
Lines dealOutcome(Money playerBox, Money offerTaken);
// After KEEP or EXCHANGE: the box that opened against the other one still shut.
Lines finalOutcome(bool exchanged, Money opened, Money other);
// KEEP or EXCHANGE was the right choice: the box opened holds more than the other.
inline bool rightChoice(Money opened, Money other) { return opened > other; }

}  // namespace rounds::box
